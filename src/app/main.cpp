#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Zorvane");
    QApplication::setApplicationName("Orbek");
    QLabel window("Zorvane Programming Software (Orbek)");
    window.setWindowTitle("Zorvane Programming Software (Orbek)");
    window.setAlignment(Qt::AlignCenter);
    window.resize(480, 120);
    window.show();
    return app.exec();
}
