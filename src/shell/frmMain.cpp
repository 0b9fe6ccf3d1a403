#include "shell/frmMain.h"

#include "calendar/DayCounterPage.h"
#include "calendar/OccasionsPage.h"
#include "calendar/TodayPage.h"
#include "data/KeyboardLayout.h"
#include "data/SettingsStore.h"
#include "fortune/FortunePage.h"
#include "library/LibraryPage.h"
#include "library/NamesPage.h"
#include "library/PhonesPage.h"
#include "library/ReaderPage.h"
#include "library/SearchWidget.h"
#include "selftests/SelectTestPage.h"
#include "selftests/TestPage.h"
#include "shell/AboutPage.h"
#include "shell/Appearance.h"
#include "shell/ImageControl.h"
#include "shell/MainPage.h"
#include "shell/ResPicture.h"
#include "shell/SettingsPage.h"
#include "shell/TextPost.h"
#include "shell/Units.h"
#include "updates/DownloadPage.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QWindow>

#include <charconv>

namespace {

using Rule = HoverButtons::Rule;

// Every page's controls, in the order they are hidden: these names, then
// the fortune grid's cells lblNumber(1) ... lblNumber(FortunePage::kCells),
// then the names after it. Kept as text in the program, not as a list of strings
// made at start-up: nearly all of them name controls of pages not yet made.
// clang-format off
constexpr const char* kHiddenBeforeGrid[] = {
    "imgBank1", "imgBank2", "imgTrooz1", "imgTrooz2", "imgMonasebat1", "imgMonasebat2",
    "imgGhably1", "imgGhably2", "imgBady1", "imgBady2",
    "imgNext1", "imgNext2", "imgBack1", "imgBack2",
    "imgHeader", "imgRL", "txtPost", "lblTitle", "cboSearch", "imgBackTR",
    "lblShamsi", "lblMiladi", "lblHijri", "lblRokhdad", "lblSher", "lblTarikh",
    "picSearch",
    "lblSite", "lblMail",
    "imgPezeshki1", "imgPezeshki2", "imgPezeshki3", "imgRavanShenasi1", "imgRavanShenasi2",
    "imgRavanShenasi3", "imgDaroo1", "imgDaroo2", "imgDaroo3", "imgOmoomi1", "imgOmoomi2",
    "imgOmoomi3", "lblObject1", "lblObject2", "lblObject3", "lblObject4", "imgObjectA1",
    "imgObjectA2", "imgObjectB1", "imgObjectB2", "imgObjectC1", "imgObjectC2", "imgObjectD1",
    "imgObjectD2",
    "imgTagvimRooz1", "imgTagvimRooz2", "imgTagvimRooz3", "imgRoozShomarPezeshki1",
    "imgRoozShomarPezeshki2", "imgRoozShomarPezeshki3", "imgFalnameh1", "imgFalnameh2",
    "imgFalnameh3",
    "imgSherChap1", "imgSherChap2", "imgSherRast1", "imgSherRast2",
    "imgTopRoozShomar", "lblTarikhRoozShomar"};
constexpr const char* kHiddenAfterGrid[] = {
    "imgBackFal",
    "imgNext1", "imgNext2", "imgBack1", "imgBack2", "imgSherRast1", "imgSherRast2",
    "imgSherChap1", "imgSherChap2",
    "lblTitleSher", "lblM1", "lblM2", "lblM3", "lblM4", "lblMatnFal", "lblShomarehFal",
    "imgPrevious1", "imgPrevious2", "imgAsli", "imgFMataleb",
    "imgSetting1", "imgSetting2",
    "chOnTop", "chAlpha", "h_s_alpha",
    "lblTip", "imgBakht1", "imgBakht2", "imgBack_tip1", "imgBack_tip2", "imgNext_tip1",
    "imgNext_tip2",
    "cmdSave_Setting", "lblSource", "chSound", "pic_rang_neveshteh", "cmdRang_neveshteh",
    "pic_rang_pas_neveshteh", "cmd_rang_paszamineh_neveshteh", "cmdAbout_fal",
    "imgzir_mataleb",
    "lbl_esm", "lbl_mane_esm", "lbl_risheh_esm", "cbo_alefba", "cbo_jensiat",
    "imgBoland_fal1", "imgBoland_fal2", "imgKootah_fal1", "imgKootah_fal2", "lblSoton_fal1",
    "lblSoton_fal2", "lblBady_fal", "lblGhably_fal",
    "imgAsamy1", "imgAsamy2", "imgAsamy3", "imgMonasebat_pezeshki1", "imgMonasebat_pezeshki2",
    "imgMonasebat_pezeshki3", "imgShomareh1", "imgShomareh2", "imgShomareh3",
    "imgAzmoon_ravanshenasi1", "imgAzmoon_ravanshenasi2", "imgAzmoon_ravanshenasi3",
    "SelectTest1", "Test1", "Download1"};
// clang-format on

const HoverButtons::Resets kBarButtons = {{"imgMin", Rule::A},
                                          {"imgasli", Rule::A},
                                          {"imgfMataleb", Rule::A},
                                          {"imgDast", Rule::A},
                                          {"imgExit", Rule::A}};

const HoverButtons::Resets kMainPageButtons = {{"imgTrooz", Rule::A},    {"imgMonasebat", Rule::A},
                                               {"imgBank", Rule::A},     {"imgSetting", Rule::A},
                                               {"imgBack_tip", Rule::A}, {"imgNext_tip", Rule::A}};
const HoverButtons::Resets kCalendarTabs = {
    {"imgTagvimRooz", Rule::B}, {"imgRoozShomarPezeshki", Rule::B}, {"imgFalnameh", Rule::B}};
const HoverButtons::Resets kGroupTabs = {
    {"imgMonasebat_pezeshki", Rule::B}, {"imgAsamy", Rule::B}, {"imgShomareh", Rule::B}};
const HoverButtons::Resets kTestsTab = {{"imgAzmoon_ravanshenasi", Rule::B}};
const HoverButtons::Resets kLongFortune = {{"imgBoland_fal", Rule::B}};
const HoverButtons::Resets kShortFortune = {{"imgKootah_fal", Rule::B}};
const HoverButtons::Resets kAreaTabs = {{"imgPezeshki", Rule::B},
                                        {"imgDaroo", Rule::B},
                                        {"imgOmoomi", Rule::B},
                                        {"imgRavanShenasi", Rule::B}};

// What the window's background puts back, by page tag.
const QHash<QString, HoverButtons::Resets>& backgroundResets() {
    static const QHash<QString, HoverButtons::Resets> table = {
        {QStringLiteral("1"), kMainPageButtons},
        {QStringLiteral("2"),
         {{"imgGhably", Rule::A}, {"imgBady", Rule::A}, {"imgPrevious", Rule::A}}},
        {QStringLiteral("6"), kCalendarTabs},
        {QStringLiteral("4"), kGroupTabs},
        {QStringLiteral("5"), kTestsTab},
        {QStringLiteral("3"),
         {{"imgPezeshki", Rule::B},
          {"imgDaroo", Rule::B},
          {"imgOmoomi", Rule::B},
          {"imgRavanShenasi", Rule::B},
          {"imgObjectA", Rule::B},
          {"imgObjectB", Rule::B},
          {"imgObjectC", Rule::B},
          {"imgObjectD", Rule::B}}},
        {QStringLiteral("9"), kLongFortune},
        {QStringLiteral("9.1"), kShortFortune},
    };
    return table;
}

// What the header picture puts back, by page tag.
const QHash<QString, HoverButtons::Resets>& headerResets() {
    static const QHash<QString, HoverButtons::Resets> table = {
        {QStringLiteral("1"), kMainPageButtons}, {QStringLiteral("2"), {{"imgPrevious", Rule::A}}},
        {QStringLiteral("3"), kAreaTabs},        {QStringLiteral("4"), kGroupTabs},
        {QStringLiteral("5"), kTestsTab},        {QStringLiteral("6"), kCalendarTabs},
        {QStringLiteral("9"), kLongFortune},     {QStringLiteral("9.1"), kShortFortune},
    };
    return table;
}

const HoverButtons::Resets kDayArrowsAndPoemArrows = {
    {"imgBack", Rule::A}, {"imgNext", Rule::A}, {"imgSherChap", Rule::A}, {"imgSherRast", Rule::A}};
const HoverButtons::Resets kPoemArrows = {{"imgSherChap", Rule::A}, {"imgSherRast", Rule::A}};

const QString kTodayMarker = QStringLiteral("taghvimrooz");

} // namespace

frmMain::frmMain(Services services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)),
      shuffle_(*services_.random) {
    initPictureResources();
    setObjectName(QStringLiteral("frmMain"));
    // Said by screen readers and shown by the desktop's window list.
    setWindowTitle(QStringLiteral("درويستا"));
    // Compiled in as pixels: nothing to decode at start-up.
    setWindowIcon(QIcon(QPixmap::fromImage(embeddedImage(QStringLiteral("darvista64")))));
    setFixedSize(Units::twips(7740), Units::twips(6945));
    setMouseTracking(true);
    background_ = formPicture(QStringLiteral("background"));

    // Creation order is stacking order: the header lies under every page's
    // controls, the bar buttons and the reader's text box above them.
    imgHeader_ = new ImageControl(this, QStringLiteral("imgHeader"));
    imgHeader_->setAccessibleName(QStringLiteral("تصوير سرصفحه"));
    imgHeader_->move(Units::twips(153), Units::twips(430));
    connect(imgHeader_, &ImageControl::mouseMoved, this, &frmMain::resetOnHeader);

    main_ = std::make_unique<MainPage>(*this);
    buildBarButtons();

    // The other pages are made when they first open.
    hover_.onClick(QStringLiteral("imgTrooz"), [this] { page(today_).imgTrooz2_Click(); });
    hover_.onClick(QStringLiteral("imgRoozShomarPezeshki"),
                   [this] { page(dayCounter_).imgRoozShomarPezeshki2_Click(); });
    hover_.onClick(QStringLiteral("imgSetting"),
                   [this] { page(settingsPage_).imgSetting2_Click(); });
    hover_.onClick(QStringLiteral("imgDast"), [this] { page(about_).imgDast2_Click(); });
    hover_.onClick(QStringLiteral("imgfMataleb"), [this] { page(library_).imgfMataleb2_Click(); });
    hover_.onClick(QStringLiteral("imgMonasebat"),
                   [this] { page(occasions_).imgMonasebat2_Click(); });
    hover_.onClick(QStringLiteral("imgAsamy"), [this] { page(names_).imgAsamy2_Click(); });
    hover_.onClick(QStringLiteral("imgShomareh"), [this] { page(phones_).imgShomareh2_Click(); });
    hover_.onClick(QStringLiteral("imgFalnameh"), [this] { page(fortune_).imgFalnameh2_Click(); });
    hover_.onClick(QStringLiteral("imgBank"), [this] { selectTest().imgBank2_Click(); });
}

template <typename Page> Page& frmMain::page(std::unique_ptr<Page>& slot) {
    if (!slot) {
        applyControlStyle();
        QSet<QObject*> before;
        for (QObject* o : children()) {
            before.insert(o);
        }
        slot = std::make_unique<Page>(*this);
        // A copy: restacking reorders the window's list of children.
        const QObjectList now = children();
        for (QObject* o : now) {
            if (auto* w = qobject_cast<QWidget*>(o); w && !before.contains(o)) {
                w->stackUnder(topLayer_);
            }
        }
    }
    return *slot;
}

SearchBox& frmMain::searchBox() {
    return page(search_);
}

LibraryPage& frmMain::library() {
    return page(library_);
}

ReaderPage& frmMain::reader() {
    return page(reader_);
}

FortunePage& frmMain::fortune() {
    return page(fortune_);
}

SelectTestPage& frmMain::selectTest() {
    const bool made = !selectTest_;
    SelectTestPage& catalogue = page(selectTest_);
    if (made) {
        catalogue.startTest = [this](const QString& id) {
            // The runner reads and checks the file; a malformed test is
            // refused with its message and the catalogue stays.
            TestPage& test = runner();
            placeAt(&test, 12.5, 420, 630, 4340);
            if (!test.amadeh_sazi(id)) {
                return;
            }
            Makhfy();
            test.show();
            test.raise();
            test.setFocus();
        };
        catalogue.prepareTest = [this](const QString& id) { runner().amadeh_sazi(id, true); };
        catalogue.openUpdates = [this](const QString& installed) {
            Makhfy();
            DownloadPage& page = downloads();
            placeAt(&page, 12.5, 420, 630, 4340);
            page.show();
            page.raise();
            page.amadeh_sazi(installed);
        };
    }
    return catalogue;
}

TestPage& frmMain::runner() {
    const bool made = !runner_;
    TestPage& test = page(runner_);
    if (made) {
        test.backToCatalogue = [this] {
            bargasht_be_safheh_azmoon();
            selectTest().clear_list();
        };
    }
    return test;
}

DownloadPage& frmMain::downloads() {
    const bool made = !downloads_;
    DownloadPage& page = this->page(downloads_);
    if (made) {
        page.backToCatalogue = [this] { selectTest().BargashAzDownload(); };
        page.afterDownload = [this] { selectTest().after_dowlnoad(); };
        // The bar buttons cancel a running update when they leave the page.
        setUpdateHooks([this] { return downloads_ && !downloads_->isHidden(); },
                       [this] { downloads_->laghv(); });
    }
    return page;
}

void frmMain::bargasht_be_safheh_azmoon() {
    Makhfy();
    selectTest().imgAzmoon_ravanshenasi2_Click();
    pageTag_ = QStringLiteral("5");
}

TextPost* frmMain::txtPost() {
    if (txtPost_) {
        return txtPost_;
    }
    txtPost_ = new TextPost(this);
    txtPost_->setAccessibleName(QStringLiteral("متن"));
    txtPost_->setTextColour(readerColours_.text);
    txtPost_->setBackgroundColour(readerColours_.back);
    connect(txtPost_, &TextPost::escapePressed, this, [this] {
        if (pageTag_ == QLatin1String("2")) {
            if (auto* back = findChild<ImageControl*>(QStringLiteral("imgPrevious2"))) {
                back->click();
            }
        }
    });
    connect(txtPost_, &TextPost::mouseMoved, this, [this] {
        if (pageTag_ == QLatin1String("2")) {
            hover_.reset(QStringLiteral("imgPrevious"), Rule::A);
        }
    });
    return txtPost_;
}

frmMain::~frmMain() = default;

void frmMain::buildBarButtons() {
    hover_.addPair(this, QStringLiteral("imgasli"), QStringLiteral("صفحه اصلي"), false, false);
    hover_.addPair(this, QStringLiteral("imgfMataleb"), QStringLiteral("فهرست مطالب"), false,
                   false);
    hover_.addPair(this, QStringLiteral("imgDast"), QStringLiteral("درباره برنامه"), true, true);
    hover_.addPair(this, QStringLiteral("imgMin"), QStringLiteral("کوچک کردن پنجره"), false, false);
    hover_.addPair(this, QStringLiteral("imgExit"), QStringLiteral("خروج از برنامه"), false, false);
    const auto placeTwips = [this](const char* base, int left, int top) {
        HoverButtons::Button* b = hover_.find(QString::fromLatin1(base));
        for (ImageControl* img : {b->normal, b->hover}) {
            img->move(Units::twips(left), Units::twips(top));
        }
        b->normal->show();
    };
    placeTwips("imgMin", 12, 6);
    placeTwips("imgasli", 5550, 5160);
    placeTwips("imgfMataleb", 5550, 5760);
    placeTwips("imgExit", 5550, 6360);
    placeTwips("imgDast", 289, 5655);
    topLayer_ = hover_.find(QStringLiteral("imgasli"))->normal;

    // The main-page button's active state lies on it while the main page shows.
    imgAsli_ = new ImageControl(this, QStringLiteral("imgAsli"));
    imgAsli_->setPicture(QStringLiteral("imgasli2"));
    imgAsli_->setAccessibleName(QStringLiteral("صفحه اصلي"));
    imgAsli_->move(Units::twips(5550), Units::twips(5160));

    hover_.onClick(QStringLiteral("imgasli"), [this] { openMainPage(); });
    hover_.onClick(QStringLiteral("imgMin"), [this] { showMinimized(); });
    hover_.onClick(QStringLiteral("imgExit"), [this] { close(); });
}

void frmMain::Form_Load() {
    // The window itself holds the focus until Tab moves it: left alone, the
    // first picture button would take it when the window is activated and
    // show its hover picture and focus frame to a user of the mouse.
    setFocus(Qt::OtherFocusReason);
    Setting();
    openMainPage();
    SetKeyboardLayout(*services_.keyboard, QStringLiteral("00000429"));
    main_->showFirstTip();
    // Centred on the screen it opens on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void frmMain::Makhfy() {
    if (controlsDirty_) {
        controls_.clear();
        for (QObject* child : children()) {
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty()) {
                controls_.insert(w->objectName().toLatin1(), w);
            }
        }
        controlsDirty_ = false;
    }
    // A control the mouse gave the focus to (the text box, a list, a push
    // button) hands it back to the window before its page hides; left to
    // itself, the focus would pass on to the next picture button, shown lit
    // and framed as if Tab had reached it. A picture button that the
    // keyboard reached keeps the keyboard's way.
    if (QWidget* f = focusWidget(); f && f != this) {
        auto* picture = qobject_cast<Label*>(f);
        if (!picture || picture->focusPolicy() == Qt::NoFocus) {
            setFocus(Qt::OtherFocusReason);
        }
    }
    // Looked up by keys that borrow the names' bytes: nothing is copied.
    const auto hide = [this](const char* name, qsizetype size) {
        if (QWidget* w = controls_.value(QByteArray::fromRawData(name, size), nullptr)) {
            w->setVisible(false);
        }
    };
    for (const char* name : kHiddenBeforeGrid) {
        hide(name, qstrlen(name));
    }
    char cell[32] = "lblNumber(";
    constexpr qsizetype kPrefix = sizeof "lblNumber(" - 1;
    for (int i = 1; i <= FortunePage::kCells; ++i) {
        char* end = std::to_chars(cell + kPrefix, cell + sizeof cell - 1, i).ptr;
        *end++ = ')';
        hide(cell, end - cell);
    }
    for (const char* name : kHiddenAfterGrid) {
        hide(name, qstrlen(name));
    }
}

void frmMain::childEvent(QChildEvent* e) {
    if (e->added() || e->removed()) {
        controlsDirty_ = true;
    }
    QWidget::childEvent(e);
}

void frmMain::showHeader(const QVariant& resource) {
    try {
        imgHeader_->setPicture(cLoadResPicture().LoadResPicture(resource, QStringLiteral("JPG")));
        imgHeader_->show();
    } catch (const ResPictureError&) {
        // The page goes on without its header.
        imgHeader_->hide();
    }
}

void frmMain::playClick(const QString& file) {
    if (services_.settings->value(QStringLiteral("sound")) == QLatin1String("1")) {
        services_.sound->play(dataPath(QStringLiteral("Sounds/") + file));
    }
}

bool frmMain::beginBarPage() {
    calendarMarker_.clear();
    const bool updateShowing = updateShowing_ && updateShowing_();
    Makhfy();
    return updateShowing;
}

void frmMain::endBarPage(bool updateWasShowing) {
    alpha(StoredSetting::alpha(services_.settings->value(QStringLiteral("alpha"))));
    if (updateWasShowing && cancelUpdate_) {
        cancelUpdate_();
    }
}

void frmMain::setUpdateHooks(std::function<bool()> showing, std::function<void()> cancel) {
    updateShowing_ = std::move(showing);
    cancelUpdate_ = std::move(cancel);
}

void frmMain::openMainPage() {
    const bool update = beginBarPage();
    pageTag_ = QStringLiteral("1");
    showHeader(2001);
    main_->show();
    imgAsli_->show();
    imgAsli_->raise();
    playClick(QStringLiteral("click.wav"));
    endBarPage(update);
}

void frmMain::alpha(int value) {
    setWindowOpacity(std::clamp(value, 0, 255) / 255.0);
}

void frmMain::PutWindowOnTop() {
    setOnTop(true);
}

void frmMain::PutWindowNotOnTop() {
    setOnTop(false);
}

void frmMain::setOnTop(bool onTop) {
    // A window that exists already changes band in place, without being
    // hidden and shown again.
    if (QWindow* w = windowHandle()) {
        w->setFlag(Qt::WindowStaysOnTopHint, onTop);
    } else {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

bool frmMain::isOnTop() const {
    const Qt::WindowFlags flags = windowHandle() ? windowHandle()->flags() : windowFlags();
    return flags.testFlag(Qt::WindowStaysOnTopHint);
}

QString frmMain::dataPath(const QString& relative) const {
    return services_.dataDir + QLatin1Char('/') + relative;
}

QString frmMain::userPath(const QString& relative) const {
    return services_.userDir + QLatin1Char('/') + relative;
}

void frmMain::Setting() {
    for (const auto& [key, value] : services_.settings->all()) {
        if (key == QLatin1String("on_top")) {
            if (value == QLatin1String("1")) {
                PutWindowOnTop();
            }
        } else if (key == QLatin1String("rang_neveshteh")) {
            readerColours_.text = value;
            if (txtPost_) {
                txtPost_->setTextColour(value);
            }
        } else if (key == QLatin1String("rang_paszamineh_neveshteh")) {
            readerColours_.back = value;
            if (txtPost_) {
                txtPost_->setBackgroundColour(value);
            }
        }
    }
    alpha(StoredSetting::alpha(services_.settings->value(QStringLiteral("alpha"))));
}

void frmMain::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isNull()) {
        p.fillRect(rect(), QColor(0x0f, 0x5e, 0x5a));
    } else {
        p.drawImage(0, 0, background_);
    }
}

bool frmMain::onBackground(const QPoint& pos) const {
    return childAt(pos) == nullptr;
}

void frmMain::mousePressEvent(QMouseEvent* e) {
    if (manualMove_ || !onBackground(e->position().toPoint())) {
        return;
    }
    // Any button moves the window, as a press on a title bar would. The
    // window system's move ends only on the release of the left button, so
    // it moves the window for that button alone; the others move it by hand.
    if (e->button() == Qt::LeftButton) {
        if (QWindow* w = windowHandle(); w && w->startSystemMove()) {
            return;
        }
    }
    manualMove_ = true;
    moveOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmMain::mouseMoveEvent(QMouseEvent* e) {
    if (manualMove_ && e->buttons() != Qt::NoButton) {
        move(e->globalPosition().toPoint() - moveOffset_);
        return;
    }
    // A release that never arrived must not leave the window on the pointer.
    manualMove_ = false;
    if (onBackground(e->position().toPoint())) {
        resetOnBackground();
    }
}

void frmMain::mouseReleaseEvent(QMouseEvent* e) {
    // The move lasts while any button that may have begun it is held.
    if (e->buttons() == Qt::NoButton) {
        manualMove_ = false;
    }
}

void frmMain::resetOnBackground() {
    hover_.reset(kBarButtons);
    hover_.reset(backgroundResets().value(pageTag_));
    if (calendarMarker_ == kTodayMarker) {
        hover_.reset(kDayArrowsAndPoemArrows);
    }
}

void frmMain::resetOnHeader() {
    hover_.reset(QStringLiteral("imgMin"), Rule::A);
    hover_.reset(headerResets().value(pageTag_));
    if (calendarMarker_ == kTodayMarker) {
        hover_.reset(kPoemArrows);
    }
}

void frmMain::closeEvent(QCloseEvent* e) {
    SetKeyboardLayout(*services_.keyboard, QStringLiteral("00000409"));
    e->accept();
}
