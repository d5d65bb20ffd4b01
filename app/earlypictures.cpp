#include "app/earlypictures.h"

#include "app/formres.h"

#include <QThread>

CEarlyPictures::CEarlyPictures(std::vector<std::string> names) {
    // The toolkit takes the first thread that uses its objects for the main thread; the resource files the
    // thread below opens are such objects, so the calling thread claims the place first.
    QThread::currentThread();
    for (std::string& name : names)
        m_pictures.emplace_back(std::move(name), QImage());
    // Only the thread touches m_pictures until Take joins it.
    m_thread = std::thread([this] {
        for (auto& [name, image] : m_pictures) {
            try {
                image = TFormRes::BuiltInImage(name);
            } catch (...) {
                image = QImage(); // decoded again, and reported, by the holder
            }
        }
    });
}

CEarlyPictures::~CEarlyPictures() {
    if (m_thread.joinable()) m_thread.join();
}

QImage CEarlyPictures::Take(const std::string& name) {
    if (m_thread.joinable()) m_thread.join();
    for (auto& [n, image] : m_pictures)
        if (n == name) return std::exchange(image, QImage());
    return {};
}
