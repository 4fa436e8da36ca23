// vorla-host as a person uses it, in a real window on an X server (Xvfb):
// the freight list opens, a carrier code is typed and the search runs from
// the keyboard, a row is ticked with the mouse, Sair closes the window and
// the host ends well. What the window shows is read from screenshots of the
// X server. Skipped, with the reason, only where Xvfb cannot start.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace {

// The Enviar column's cells are this yellow where the row is not the current one.
const QRgb kEnviar = qRgb(0xFF, 0xFF, 0xCC);

class XServer {
public:
    // Starts Xvfb on a free display; empty display() when it cannot. The
    // display is drawn at random from a wide range rather than the lowest free
    // one, which servers of tests running at the same time, in other builds
    // too, would contend for as they start and stop. Without -noreset the
    // server resets whenever its last client leaves, each xdotool run before
    // the host connects among them, and turns away whoever comes meanwhile.
    XServer() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) {
            why_ = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString display = ":" + QString::number(QRandomGenerator::global()->bounded(100, 30000));
            process_.start(
                xvfb, {display, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
            QElapsedTimer clock;
            clock.start();
            // It writes the number once it takes connections; it ends at once
            // when the number is taken.
            while (clock.elapsed() < 15000 && process_.state() != QProcess::NotRunning) {
                process_.waitForReadyRead(200);
                if (!process_.readAllStandardOutput().trimmed().isEmpty()) {
                    display_ = display;
                    return;
                }
            }
            why_ = "Xvfb did not start: " + process_.readAllStandardError().toStdString();
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    ~XServer() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    const QString& display() const { return display_; }
    const std::string& why() const { return why_; }

    // The whole screen as the X server shows it.
    QImage Grab() const {
        xcb_connection_t* c = xcb_connect(display_.toLatin1().constData(), nullptr);
        QImage image;
        if (c && !xcb_connection_has_error(c)) {
            xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0, s->width_in_pixels,
                                        s->height_in_pixels, ~0u);
            std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(c, cookie, nullptr),
                                                                               &std::free);
            if (reply)
                image = QImage(xcb_get_image_data(reply.get()), s->width_in_pixels, s->height_in_pixels,
                               QImage::Format_RGB32)
                            .copy();
        }
        if (c) xcb_disconnect(c);
        return image;
    }

private:
    QProcess process_;
    QString display_;
    std::string why_;
};

// Runs xdotool on the display; its output.
std::string xdotool(const QString& display, const QStringList& args) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    p.waitForFinished(15000);
    return p.readAllStandardOutput().trimmed().toStdString();
}

// The bands of rows whose Enviar cell is yellow: top and bottom line, and the
// column's left and right edge.
struct Band {
    int top, bottom, left, right;
};

std::vector<Band> enviarCells(const QImage& screen) {
    std::vector<Band> bands;
    for (int y = 0; y < screen.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == kEnviar) {
                if (left < 0) left = x;
                right = x;
            }
        // A cell, not a stray pixel: at least 20 yellow pixels wide.
        if (left < 0 || right - left < 20) continue;
        if (!bands.empty() && bands.back().bottom == y - 1) bands.back().bottom = y;
        else bands.push_back({y, y, left, right});
    }
    return bands;
}

// The check box drawn in a yellow cell: the pixels of the band that are not
// yellow.
QRect boxIn(const QImage& screen, const Band& b) {
    QRect box;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x)
            if (screen.pixel(x, y) != kEnviar) box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Pixels that are not white inside a box, away from its border: the check
// mark of a ticked box (light grey on the current row); an empty box is
// white inside.
int markInside(const QImage& screen, const QRect& box) {
    int mark = 0;
    const QRect inside = box.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 230) ++mark;
    return mark;
}

// Waits until the screen shows what `ready` looks for.
QImage waitForScreen(const XServer& x, const std::function<bool(const QImage&)>& ready) {
    QImage screen;
    QElapsedTimer clock;
    clock.start();
    do {
        QThread::msleep(200);
        screen = x.Grab();
    } while (!ready(screen) && clock.elapsed() < 60000);
    return screen;
}

TEST(XvfbSmoke, FreightListTypedClickedAndClosedInARealWindow) {
    XServer x;
    if (x.display().isEmpty()) GTEST_SKIP() << x.why();
    ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty()) << "xdotool is not installed (Debian xdotool)";

    QTemporaryDir dir;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "VORLA_SETTINGS"}) env.remove(name);
    env.insert("DISPLAY", x.display());
    env.insert("HOME", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QString::fromStdString(testsupport::binDir() + "/vorla-host"),
               {"--data", dir.filePath("db"), "freight"});

    ASSERT_TRUE(host.waitForStarted(60000)) << host.errorString().toStdString();

    // The list shows the pending rows of today: six rows, the first one current.
    // Waiting on the host, not sleeping, so that a host that ends is seen to.
    std::string window;
    QElapsedTimer clock;
    clock.start();
    while (window.empty() && clock.elapsed() < 120000 && !host.waitForFinished(200))
        window = xdotool(x.display(), {"search", "--name", "Fechamento de Frete de Vendas"});
    ASSERT_FALSE(window.empty()) << (host.state() == QProcess::NotRunning
                                         ? "the host ended with " + std::to_string(host.exitCode()) + ": "
                                         : std::string("the host shows no window: "))
                                 << host.readAllStandardError().toStdString();
    QImage screen = waitForScreen(x, [](const QImage& s) { return enviarCells(s).size() == 5; });
    ASSERT_EQ(enviarCells(screen).size(), 5u) << "six rows, the current one without the yellow";

    // Carrier 101 typed into the carrier field (the second field of the tab
    // order) and the search run with Alt+L: its three load lists.
    xdotool(x.display(), {"windowfocus", "--sync", QString::fromStdString(window.substr(0, window.find('\n')))});
    xdotool(x.display(), {"key", "--delay", "100", "Tab"});
    xdotool(x.display(), {"type", "--delay", "100", "101"});
    xdotool(x.display(), {"key", "--delay", "100", "Tab", "alt+l"});
    screen = waitForScreen(x, [](const QImage& s) { return enviarCells(s).size() == 2; });
    auto cells = enviarCells(screen);
    ASSERT_EQ(cells.size(), 2u) << "the carrier's three rows, the first one current";
    const Band second = cells[0];
    const QRect box = boxIn(screen, second);
    ASSERT_GE(box.width(), 9) << "the second row's Enviar box";
    EXPECT_EQ(markInside(screen, box), 0) << "the second row is not ticked yet";

    // A click on the second row's Enviar box ticks it and makes it current.
    xdotool(x.display(), {"mousemove", "--sync", QString::number(box.center().x()), QString::number(box.center().y()),
                          "click", "1"});
    screen = waitForScreen(x, [&](const QImage& s) {
        const auto c = enviarCells(s);
        return c.size() == 2 && c[0].top < second.top && markInside(s, box) > 0;
    });
    cells = enviarCells(screen);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_LT(cells[0].top, second.top) << "the first row is no longer the current one";
    EXPECT_GT(markInside(screen, box), 0) << "the second row's box shows its tick";

    // Sair (Alt+S) closes the list and the host ends well.
    xdotool(x.display(), {"key", "alt+s"});
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_EQ(xdotool(x.display(), {"search", "--name", "Fechamento de Frete de Vendas"}), "");
}

}  // namespace
