// The message boxes' icons in the skin's style: information, question, warning and error.
#pragma once

#include <QImage>

namespace art {

enum class MessageIcon { Information, Question, Warning, Error };

// A square icon with alpha, `size` pixels wide (drawn on a 32-pixel grid and scaled).
QImage messageIcon(MessageIcon kind, int size);

} // namespace art
