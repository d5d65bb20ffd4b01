/*
 * Reduces screenshots to at most 256 colours and writes gallery screens as palette PNGs. ToPalette
 * counts each distinct colour and sorts the colours so the result repeats. It then splits runs of
 * that list (boxes) along their widest channel at the pixel-weighted middle until there are 256
 * boxes or every box holds one colour. Each box's weighted mean becomes a palette entry, and each
 * colour maps to its nearest entry.
 */
#include "support/gallery.h"

#include <QDir>
#include <QHash>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// The main screens, in the README's order.
const char* const kGallery[] = {"startmenu_closed",   "devpages_devlist",  "devpages_ipcfg",
                                "wl_prof_confirm_ap", "wizard_sitesurvey", "wizard_wps_ap_pin",
                                "devpages_success"};

// One distinct colour and the number of pixels that have it.
struct Entry {
    QRgb Colour;
    qint64 Count;
};

// Channel 0 is red, 1 is green, and any other value is blue.
int Channel(QRgb c, int ch) {
    return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
}

// One box of the median cut: a run of entries and the channel it spans most.
struct Box {
    size_t Begin, End;
    int Widest = 0, Range = 0;
    qint64 Weight = 0;
};

// Scans entries[Begin, End) to set the box's pixel weight, its widest channel and that channel's
// spread.
void Measure(const std::vector<Entry>& entries, Box& box) {
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    box.Weight = 0;
    for (size_t i = box.Begin; i < box.End; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            lo[ch] = std::min(lo[ch], Channel(entries[i].Colour, ch));
            hi[ch] = std::max(hi[ch], Channel(entries[i].Colour, ch));
        }
        box.Weight += entries[i].Count;
    }
    // Starting below zero lets a spread of 0 still pick a channel; an empty box keeps -1, because
    // each hi-lo is then -255.
    box.Range = -1;
    for (int ch = 0; ch < 3; ++ch) {
        if (hi[ch] - lo[ch] > box.Range) {
            box.Range = hi[ch] - lo[ch];
            box.Widest = ch;
        }
    }
}
} // namespace

QImage ToPalette(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[row[x] | 0xff000000u];
    }
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        entries.push_back({it.key(), it.value()});
    // The hash's order changes from run to run; the same picture must always give the same file.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.Colour < b.Colour; });

    std::vector<Box> boxes{{0, entries.size()}};
    Measure(entries, boxes[0]);
    while (boxes.size() < 256) {
        // Split the box whose colours spread widest, weighted by how many pixels it covers.
        auto worst = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // Example: a spread of 100 over 4 pixels scores 100*2 = 200, and a spread of 40 over
            // 100 pixels scores 400, so the second box is split first.
            return static_cast<double>(a.Range) * std::sqrt(static_cast<double>(a.Weight)) <
                   static_cast<double>(b.Range) * std::sqrt(static_cast<double>(b.Weight));
        });
        // A box with a positive spread scores above zero, so the loop only stops when every box
        // holds a single colour.
        if (worst->Range <= 0) break;
        Box box = *worst;
        const int ch = box.Widest;
        std::sort(
            entries.begin() + static_cast<long>(box.Begin), entries.begin() + static_cast<long>(box.End),
            [ch](const Entry& a, const Entry& b) { return Channel(a.Colour, ch) < Channel(b.Colour, ch); });
        qint64 half = 0;
        size_t cut = box.Begin;
        // Stopping at End-1 keeps the right part non-empty. Example: counts 2,3,5 (weight 10, half
        // 5): 2 and 3 fit, so the cut lands on the third entry.
        while (cut < box.End - 1 && half + entries[cut].Count <= box.Weight / 2)
            half += entries[cut++].Count;
        // When the first entry outweighs half, the left part would be empty, so it takes that
        // entry alone.
        if (cut == box.Begin) ++cut;
        Box left{box.Begin, cut}, right{cut, box.End};
        Measure(entries, left);
        Measure(entries, right);
        *worst = left;
        boxes.push_back(right);
    }

    QVector<QRgb> table;
    QHash<QRgb, int> index;
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0;
        for (size_t i = box.Begin; i < box.End; ++i) {
            const double n = static_cast<double>(entries[i].Count);
            r += qRed(entries[i].Colour) * n;
            g += qGreen(entries[i].Colour) * n;
            b += qBlue(entries[i].Colour) * n;
        }
        const double n = static_cast<double>(box.Weight);
        table.push_back(qRgb(qRound(r / n), qRound(g / n), qRound(b / n)));
    }
    // Each colour goes to its nearest palette entry (a box's mean need not be nearest to all its members).
    for (const Entry& e : entries) {
        // 1<<30 exceeds the largest distance, 3*255*255, and the strict < keeps the lowest index
        // on ties.
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < table.size(); ++i) {
            const int dr = qRed(e.Colour) - qRed(table[i]), dg = qGreen(e.Colour) - qGreen(table[i]),
                      db = qBlue(e.Colour) - qBlue(table[i]);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        index.insert(e.Colour, best);
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = static_cast<uchar>(index.value(row[x] | 0xff000000u));
    }
    return out;
}

bool AddToGallery(const QImage& shot, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANA_GALLERY_DIR");
    // When there is nothing to write, the call counts as a success.
    if (folder.isEmpty() || std::find(std::begin(kGallery), std::end(kGallery), name) == std::end(kGallery))
        return true;
    if (!QDir().mkpath(folder)) return false;
    QImageWriter writer(QDir(folder).filePath(name + QStringLiteral(".png")), "png");
    writer.setCompression(100); // the strongest deflate level
    return writer.write(ToPalette(shot));
}
