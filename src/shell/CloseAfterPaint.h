#pragma once

// Closes a window once it has painted, and with it the process: the start-up
// measurements of the program (--quit-after-first-paint) and of its floors.

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Closes the window once its first paint is on the screen: the window system
// has taken the painted picture (a round trip to it, after the paint has been
// handed over), so that a program is not timed as done while the window
// system still works for it.
inline void closeOnceOnScreen(QWidget* window) {
    QTimer::singleShot(0, window, [window] {
        QGuiApplication::sync();
        window->close();
    });
}

class CloseAfterFirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            closeOnceOnScreen(static_cast<QWidget*>(o));
        }
        return false;
    }
};

// Shows the window, runs the event loop until its first paint has closed it,
// and returns the exit code for main. Gives up after 20 s when the window is
// never painted (no display, say) and reports it under the program's name.
inline int runUntilFirstPaint(QApplication& app, QWidget& window, const char* name) {
    CloseAfterFirstPaint closer;
    window.installEventFilter(&closer);
    window.show();
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    const int code = app.exec();
    if (!closer.painted) {
        std::fprintf(stderr, "%s: the window was never painted\n", name);
        return code != 0 ? code : 3;
    }
    return code;
}
