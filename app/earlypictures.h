// CEarlyPictures: the built-in pictures the first window shows, decoded on a thread of their own while the
// program connects to the display, for the skin holder made afterwards to take over.
#pragma once

#include <QImage>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CEarlyPictures {
public:
    // Starts decoding the built-in pictures of these names (TFormRes::BuiltInImage); needs no application
    // object. Call it on the thread that will make the application object.
    explicit CEarlyPictures(std::vector<std::string> names);
    // Waits for the thread.
    ~CEarlyPictures();
    CEarlyPictures(const CEarlyPictures&) = delete;
    CEarlyPictures& operator=(const CEarlyPictures&) = delete;

    // The picture decoded for `name`, once the thread has ended, handed over once; null when the name was not
    // asked for or its picture could not be decoded (the holder then decodes it itself and reports why).
    QImage Take(const std::string& name);

private:
    std::vector<std::pair<std::string, QImage>> m_pictures; // written by the thread until it is joined
    std::thread m_thread;
};
