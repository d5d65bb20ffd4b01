// The yardstick of the start-up benchmark: a plain Qt Widgets program showing one 600 x 450 window, as little
// as a windowed Qt program can be.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(600, 450);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return QApplication::exec();
}
