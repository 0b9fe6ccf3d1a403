// The window as people who do not use it by mouse and eye alone meet it:
// through a screen reader, from the keyboard, on a high-density screen.

#include "Fixture.h"

#include "selftests/SelectTestPage.h"
#include "shell/ImageControl.h"
#include "shell/ResPicture.h"
#include "shell/TextPost.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

bool hasPersianLetter(const QString& s) {
    for (const QChar c : s) {
        if (c.script() == QChar::Script_Arabic && c.isLetter()) {
            return true;
        }
    }
    return false;
}

// A widget a user meets on its own: not the window, not a bare container,
// not the insides of a scrolling view (its viewport and scroll bars).
bool isControl(QWidget* w) {
    if (qobject_cast<QScrollBar*>(w)) {
        return false;
    }
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport() == w) {
            return false;
        }
    }
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Controls that carry no text of their own: what a screen reader says of
// them is only their accessible name, which must then be Persian.
bool speaksOnlyItsName(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        return l->text().isEmpty();
    }
    return !qobject_cast<QAbstractButton*>(w);
}

} // namespace

class AccessTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        QDirIterator it(QStringLiteral(DARVISTA_CONTENT), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString rel = QDir(QStringLiteral(DARVISTA_CONTENT)).relativeFilePath(from);
            if (rel.endsWith(QLatin1String(".xml"))) {
                QDir(dataDir.path()).mkpath(QFileInfo(rel).path());
                ASSERT_TRUE(QFile::copy(from, dataDir.filePath(rel))) << rel.toStdString();
            }
        }
    }

    // Every page and tab a user can open, one after another; `visit` sees
    // the window as each one shows.
    void walkEveryPage(const std::function<void(const char*)>& visit) {
        start();
        visit("main page");
        const auto fromHome = [&](const char* button, const char* name) {
            if (window->pageTag() != "1") {
                press("imgasli");
            }
            press(button);
            visit(name);
        };
        fromHome("imgTrooz", "today");
        press("imgRoozShomarPezeshki");
        visit("day counter");
        press("imgFalnameh");
        visit("fortune grid");
        fromHome("imgMonasebat", "names");
        press("imgMonasebat_pezeshki");
        visit("health occasions");
        press("imgShomareh");
        visit("phone numbers");
        fromHome("imgfMataleb", "library");
        click("lblObject1");
        visit("article list");
        open(0);
        visit("reader");
        fromHome("imgBank", "self-tests");
        auto* catalogue = control<SelectTestPage>("SelectTest1");
        auto* tests = catalogue->findChild<QComboBox*>("cmbTest");
        tests->setCurrentIndex(1);
        catalogue->cmbTest_Click();
        catalogue->cmdStart_Click();
        visit("test runner");
        press("imgasli");
        press("imgBank");
        catalogue->cmdMoreTest_Click();
        visit("updates");
        fromHome("imgSetting", "settings");
        fromHome("imgDast", "about");
    }

    QList<QWidget*> shownControls() const {
        QList<QWidget*> out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisibleTo(window.get()) && isControl(w)) {
                out.append(w);
            }
        }
        return out;
    }
};

TEST_F(AccessTest, EveryPushButtonOnEveryPageShowsItsWholeCaption) {
    walkEveryPage([&](const char* page) {
        for (QWidget* w : shownControls()) {
            // (A button that the window does not show, such as the test
            // runner's keyboard-only result button, has no caption to see.)
            if (auto* b = qobject_cast<QPushButton*>(w); b && !b->visibleRegion().isEmpty()) {
                // The room the style leaves for the caption, inside border
                // and padding, against the caption and its icon.
                QStyleOptionButton option;
                option.initFrom(b);
                option.text = b->text();
                option.icon = b->icon();
                option.iconSize = b->iconSize();
                const int room =
                    b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
                const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + icon, room)
                    << page << ": " << b->objectName().toStdString();
            }
        }
    });
}

TEST_F(AccessTest, EveryControlOnEveryPageHasAPersianNameAndARole) {
    int seen = 0;
    walkEveryPage([&](const char* page) {
        for (QWidget* w : shownControls()) {
            ++seen;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr) << page << ": " << w->objectName().toStdString();
            const QString name = a->text(QAccessible::Name);
            const std::string where = std::string(page) + ": " + w->metaObject()->className() +
                                      " " + w->objectName().toStdString();
            EXPECT_FALSE(name.trimmed().isEmpty()) << where << " has no name";
            if (speaksOnlyItsName(w)) {
                EXPECT_TRUE(hasPersianLetter(name))
                    << where << " is named \"" << name.toStdString() << "\"";
            }
            EXPECT_NE(a->role(), QAccessible::NoRole) << where;
            // A picture that is pressed like a button says so.
            if (qobject_cast<ImageControl*>(w) && w->focusPolicy() != Qt::NoFocus) {
                EXPECT_EQ(a->role(), QAccessible::Button) << where;
                EXPECT_TRUE(a->actionInterface() && a->actionInterface()->actionNames().contains(
                                                        QAccessibleActionInterface::pressAction()))
                    << where;
            }
        }
    });
    EXPECT_GT(seen, 0);
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window.get());
    EXPECT_TRUE(hasPersianLetter(top->text(QAccessible::Name)))
        << "window title " << window->windowTitle().toStdString();
}

TEST_F(AccessTest, AScreenReaderPressesAPictureButton) {
    start();
    QAccessibleInterface* today = QAccessible::queryAccessibleInterface(control("imgTrooz2"));
    ASSERT_NE(today->actionInterface(), nullptr);
    today->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->pageTag(), "6") << "the today page opened";
}

TEST_F(AccessTest, TabReachesTheMainPageAndTheBarAndEnterOrSpacePresses) {
    start();
    window->activateWindow();
    // Tab through the window: every picture button of the main page and
    // the bar is reached, each showing as under the pointer, one at a time.
    QSet<QString> reached;
    QWidget* first = nullptr;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (f == first) {
            break;
        }
        if (!first) {
            first = f;
        }
        ASSERT_TRUE(f->isVisible()) << f->objectName().toStdString();
        reached.insert(f->objectName());
        // Only the focused button shows its hover picture.
        for (const char* base : {"imgTrooz", "imgfMataleb", "imgMonasebat", "imgBank"}) {
            const bool focused = f->objectName() == QString(base) + "2";
            EXPECT_EQ(control(QString(base) + "2")->isVisible(), focused) << base;
        }
    }
    for (const char* button :
         {"imgTrooz2", "imgfMataleb2", "imgMonasebat2", "imgBank2", "imgNext_tip2", "imgBack_tip2",
          "imgasli2", "imgDast2", "imgSetting2", "imgMin2", "imgExit2"}) {
        EXPECT_TRUE(reached.contains(button)) << button << " not reached by Tab";
    }

    // Enter opens the page of the focused button; Space too.
    const QString tip = text("lblTip");
    control("imgNext_tip1")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control("imgNext_tip2"));
    QTest::keyClick(control("imgNext_tip2"), Qt::Key_Space);
    EXPECT_NE(text("lblTip"), tip) << "Space showed the next tip";
    control("imgTrooz1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control("imgTrooz2"), Qt::Key_Return);
    EXPECT_EQ(window->pageTag(), "6");
}

TEST_F(AccessTest, TheMouseTakesNoFocus) {
    start();
    window->activateWindow();
    QApplication::processEvents();
    // The window opens as it always did: no button under a focus frame.
    EXPECT_EQ(QApplication::focusWidget(), window.get());
    EXPECT_TRUE(control("imgasli2")->isHidden());
    const QString tip = text("lblTip");
    press("imgNext_tip");
    EXPECT_NE(text("lblTip"), tip);
    EXPECT_EQ(QApplication::focusWidget(), window.get()) << "a click moved the focus";
    EXPECT_FALSE(control("imgNext_tip2")->isHidden())
        << "the hover picture stays as the mouse left it";
}

TEST_F(AccessTest, AControlClickedIntoPassesNoFocusToAPictureButtonWhenItsPageCloses) {
    // A mouse user clicks into the day counter's text, then opens the main
    // page: the text box hides, and the focus must not pass on to a picture
    // button, which would show it lit and framed as if Tab had reached it.
    start();
    window->activateWindow();
    press("imgTrooz");
    press("imgRoozShomarPezeshki");
    QWidget* text = window->txtPost();
    QTest::mouseClick(text->focusProxy() ? text->focusProxy() : text, Qt::LeftButton);
    ASSERT_TRUE(text->hasFocus());
    press("imgasli");
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f == nullptr || f == window.get())
        << "focus passed to " << (f ? f->objectName().toStdString() : "");
}

TEST_F(AccessTest, TheFocusedButtonIsFramed) {
    start();
    window->activateWindow();
    QWidget* hover = control("imgBank2");
    const QImage before = hover->grab().toImage();
    control("imgBank1")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(hover->hasFocus());
    const QImage focused = hover->grab().toImage();
    EXPECT_NE(before, focused) << "focus changes nothing on screen";
}

// On a screen of twice the density (the pages tests run again with
// QT_SCALE_FACTOR=2) every picture is one drawn for it.
TEST_F(AccessTest, OnAHighDensityScreenEveryPictureIsDrawnForIt) {
    if (pictureScale() == 1) {
        GTEST_SKIP() << "the screen is of the usual density";
    }
    walkEveryPage([&](const char* page) {
        for (ImageControl* img : window->findChildren<ImageControl*>()) {
            if (!img->isVisibleTo(window.get()) || img->pixmap().isNull()) {
                continue;
            }
            const QPixmap p = img->pixmap();
            EXPECT_EQ(p.devicePixelRatio(), 2.0) << page << ": " << img->objectName().toStdString();
            EXPECT_EQ(p.size(), p.deviceIndependentSize().toSize() * 2)
                << page << ": " << img->objectName().toStdString();
        }
    });
    EXPECT_EQ(formPicture("background").devicePixelRatio(), 2.0);
}

TEST(Pictures, EachComesAtTwiceTheDensityTooAndTwiceTheSize) {
    initPictureResources();
    initDoubleDensityPictures();
    int pairs = 0;
    for (const char* folder : {":/pictures", ":/jpg", ":/icons"}) {
        QDirIterator it(folder, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String("@2x"))) {
                continue;
            }
            const QImage one(path);
            const QImage two(atScale(path, 2));
            ASSERT_FALSE(two.isNull()) << path.toStdString();
            EXPECT_EQ(two.size(), one.size() * 2) << path.toStdString();
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 0);
}
