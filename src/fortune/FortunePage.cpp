#include "fortune/FortunePage.h"

#include "data/ShuffledOrder.h"
#include "data/XmlStore.h"
#include "fortune/FortuneText.h"
#include "shell/Appearance.h"
#include "shell/HoverButtons.h"
#include "shell/ImageControl.h"
#include "shell/Label.h"
#include "shell/Shell.h"
#include "shell/Units.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

using Rule = HoverButtons::Rule;

const QString kFile = QStringLiteral("Falnameh.xml");

// The grid: 17 rows and 27 columns of cells, each 210 x 135 twips at its
// design place; rows from 1430 to 4530 twips, columns from 220 to 7310.
constexpr int kRows = 17;
constexpr int kColumns = 27;
constexpr double kTopTwips = 1430;
constexpr double kRowTwips = (4530.0 - 1430.0) / (kRows - 1);
constexpr double kLeftTwips = 220;
constexpr double kColumnTwips = (7310.0 - 220.0) / (kColumns - 1);

// A cell of the grid: white digits on light green, with a dark shadow so
// that they stay readable on so light a ground.
class GridCell final : public Label {
public:
    using Label::Label;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setFont(font());
        p.setPen(QColor(46, 96, 24));
        p.drawText(rect().translated(1, 1), Qt::AlignCenter, text());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A column of the long poem: its caption keeps a blank line between the
// hemistichs; drawn with the blank lines shorter than a line of verse, so
// that seven hemistichs fit the column.
class VerseColumn final : public Label {
public:
    using Label::Label;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QStringList verses = text().split(QStringLiteral("\r\n"));
        const auto lines = std::count_if(verses.begin(), verses.end(),
                                         [](const QString& v) { return !v.isEmpty(); });
        const auto blanks = verses.size() - lines;
        // The largest size up to the column's own at which every line fits.
        QFont f = font();
        while (f.pointSizeF() > 6.5 &&
               QFontMetrics(f).lineSpacing() * (lines + blanks / 3.0) > height()) {
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
        p.setFont(f);
        const int line = QFontMetrics(f).lineSpacing();
        int y = 0;
        for (const QString& verse : verses) {
            if (verse.isEmpty()) {
                y += line / 3;
                continue;
            }
            p.drawText(QRect(0, y, width(), line), Qt::AlignCenter, verse);
            y += line;
        }
    }
};

Label* makeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new Label(parent, name, caption);
    l->setLayoutDirection(Qt::RightToLeft);
    l->setStyleSheet(QStringLiteral("color: #12343b;"));
    return l;
}

} // namespace

FortunePage::FortunePage(Shell& shell) : shell_(shell) {
    QWidget* w = shell.surface();
    HoverButtons& hover = shell.hover();

    imgBackFal_ = new ImageControl(w, QStringLiteral("imgBackFal"));
    imgBackFal_->setAccessibleName(QStringLiteral("زمينه‌ي فالنامه"));
    imgBackFal_->setPicture(QStringLiteral("imgBackFal"));
    placeAt(imgBackFal_, 15.196, 1000);
    QObject::connect(imgBackFal_, &ImageControl::mouseMoved, imgBackFal_,
                     [this] { shell_.hover().reset(QStringLiteral("imgBakht"), Rule::A); });

    // The cells: made once; every showing only changes their captions.
    QFont cellFont = w->font();
    cellFont.setPixelSize(9);
    cellFont.setBold(true);
    QPalette cellColours;
    cellColours.setColor(QPalette::Window, QColor(190, 242, 98));
    cellColours.setColor(QPalette::WindowText, Qt::white);
    for (int i = 0; i < kCells; ++i) {
        auto* cell =
            new GridCell(w, QStringLiteral("lblNumber(%1)").arg(i + 1), QStringLiteral("266"));
        // A filled cell: none of the see-through background of other labels.
        cell->setAttribute(Qt::WA_TranslucentBackground, false);
        cell->setAttribute(Qt::WA_NoSystemBackground, false);
        cell->setAutoFillBackground(true);
        cell->setPalette(cellColours);
        cell->setFont(cellFont);
        cell->setAlignment(Qt::AlignCenter);
        cell->setCursor(Qt::PointingHandCursor);
        const int row = i / kColumns;
        const int column = i % kColumns;
        cell->setGeometry(Units::twips(kLeftTwips + column * kColumnTwips),
                          Units::twips(kTopTwips + row * kRowTwips), Units::twips(255),
                          Units::twips(180));
        QObject::connect(cell, &Label::clicked, cell, [this, i] { lblNumber_Click(i + 1); });
        lblNumber_[static_cast<size_t>(i)] = cell;
    }

    hover.addPair(w, QStringLiteral("imgBakht"), QStringLiteral("فال تصادفي"));
    hover.addPair(w, QStringLiteral("imgBoland_fal"), QStringLiteral("فال بلند"));
    hover.addPair(w, QStringLiteral("imgKootah_fal"), QStringLiteral("فال کوتاه"));
    hover.onClick(QStringLiteral("imgBakht"), [this] { imgBakht2_Click(); });
    hover.onClick(QStringLiteral("imgBoland_fal"), [this] { imgBoland_fal2_Click(); });
    hover.onClick(QStringLiteral("imgKootah_fal"), [this] { imgKootah_fal2_Click(); });

    lblTitleSher_ = makeLabel(w, QStringLiteral("lblTitleSher"), QStringLiteral("عنوان شعر"));
    QFont title = lblTitleSher_->font();
    title.setBold(true);
    title.setPointSizeF(11);
    lblTitleSher_->setFont(title);
    lblTitleSher_->setAlignment(Qt::AlignCenter);
    placeAt(lblTitleSher_, 290, 1200);
    const QString hemistichs[] = {QStringLiteral("مصراع اول"), QStringLiteral("مصراع دوم"),
                                  QStringLiteral("مصراع سوم"), QStringLiteral("مصراع چهارم")};
    QFont verse = w->font();
    verse.setPointSizeF(10.5);
    for (int i = 0; i < 4; ++i) {
        lblM_[static_cast<size_t>(i)] =
            makeLabel(w, QStringLiteral("lblM%1").arg(i + 1), hemistichs[i]);
        lblM_[static_cast<size_t>(i)]->setFont(verse);
    }
    lblShomarehFal_ = makeLabel(w, QStringLiteral("lblShomarehFal"), QStringLiteral("فال شماره"));
    lblMatnFal_ = makeLabel(w, QStringLiteral("lblMatnFal"), QStringLiteral("متن فال"));
    lblMatnFal_->setWordWrap(true);
    lblMatnFal_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    lblSoton_fal1_ =
        new VerseColumn(w, QStringLiteral("lblSoton_fal1"), QStringLiteral("بگرفت کار"));
    lblSoton_fal2_ =
        new VerseColumn(w, QStringLiteral("lblSoton_fal2"), QStringLiteral("بگرفت کار"));
    QFont column = w->font();
    column.setFamilies(
        installedFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Naskh Arabic"),
                           QStringLiteral("Noto Sans Arabic")}));
    column.setPointSizeF(9.5);
    for (Label* c : {lblSoton_fal1_, lblSoton_fal2_}) {
        c->setLayoutDirection(Qt::RightToLeft);
        c->setStyleSheet(QStringLiteral("color: #12343b;"));
        c->setFont(column);
    }
    lblBady_fal_ = makeLabel(w, QStringLiteral("lblBady_fal"), QStringLiteral("<"));
    lblGhably_fal_ = makeLabel(w, QStringLiteral("lblGhably_fal"), QStringLiteral(">"));
    for (Label* arrow : {lblBady_fal_, lblGhably_fal_}) {
        QFont f = arrow->font();
        f.setPointSizeF(16);
        f.setBold(true);
        arrow->setFont(f);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->setAccessibleName(arrow == lblBady_fal_ ? QStringLiteral("صفحه بعد")
                                                       : QStringLiteral("صفحه قبل"));
        arrow->adjustSize();
    }
    QObject::connect(lblBady_fal_, &Label::clicked, lblBady_fal_, [this] {
        if (lblBady_fal_->isEnabled()) {
            lblBady_fal_Click();
        }
    });
    QObject::connect(lblGhably_fal_, &Label::clicked, lblGhably_fal_, [this] {
        if (lblGhably_fal_->isEnabled()) {
            lblGhably_fal_Click();
        }
    });
}

void FortunePage::selectFortuneTab() {
    shell_.hover().selectTab(QStringLiteral("imgFalnameh"));
}

void FortunePage::imgFalnameh2_Click() {
    shell_.Makhfy();
    shell_.setCalendarMarker(QStringLiteral("Fal"));
    selectFortuneTab();
    shell_.showHeader(QStringLiteral("HTROOZ"));
    shell_.hover().place(QStringLiteral("imgBakht"), 13.991, 990);
    imgBackFal_->show();
    ShuffledOrder& order = shell_.shuffle();
    order.Shuffle(kFortunes);
    for (int i = 0; i < kCells; ++i) {
        Label* cell = lblNumber_[static_cast<size_t>(i)];
        cell->setText(order.lstNumbers.value(i));
        cell->show();
    }
    shell_.hover().find(QStringLiteral("imgBakht"))->normal->raise();
    shell_.playClick(QStringLiteral("mouse.wav"));
}

void FortunePage::imgBakht2_Click() {
    RandomSource& random = shell_.random();
    random.reseed();
    showShort(QString::number(FortuneText::draw(random.next(), kFortunes)));
}

void FortunePage::lblNumber_Click(int index) {
    if (index >= 1 && index <= kCells) {
        showShort(lblNumber_[static_cast<size_t>(index - 1)]->text());
    }
}

void FortunePage::imgKootah_fal2_Click() {
    showShort(currentNumber_);
}

QString FortunePage::post(const QString& number) const {
    return shell_.xml().GetXmlText(QStringLiteral("//Falnameh//Falnameh") + number +
                                   QStringLiteral("//post"));
}

void FortunePage::showShort(const QString& number) {
    shell_.Makhfy();
    shell_.setPageTag(QStringLiteral("9"));
    selectFortuneTab();
    shell_.showHeader(QStringLiteral("fal"));
    XmlStore& xml = shell_.xml();
    xml.OpenXmlDoc(shell_.dataPath(kFile), 0);
    const QStringList pieces = post(number).split(QLatin1Char('/'));

    lblTitleSher_->setText(xml.GetXmlText(QStringLiteral("//Falnameh//Falnameh") + number +
                                          QStringLiteral("//title")));
    lblTitleSher_->adjustSize();
    lblTitleSher_->move((shell_.surface()->width() - lblTitleSher_->width()) / 2,
                        lblTitleSher_->y());
    lblTitleSher_->show();
    // What follows stops at the first piece the text does not have, leaving
    // what was shown.
    struct Place {
        double left;
        double top;
    };
    const Place places[] = {{170, 1600}, {80, 1850}, {170, 2100}, {80, 2350}};
    for (int i = 0; i < 4; ++i) {
        const int piece = 2 * i + 1;
        if (piece >= pieces.size()) {
            return;
        }
        Label* line = lblM_[static_cast<size_t>(i)];
        line->setText(pieces.at(piece));
        line->adjustSize();
        placeAt(line, places[i].left, places[i].top);
        line->show();
    }
    placeAt(lblShomarehFal_, 445, 2832);
    lblShomarehFal_->setText(QStringLiteral("فال شماره") + QLatin1Char(' ') + number);
    lblShomarehFal_->adjustSize();
    lblShomarehFal_->show();
    if (pieces.size() <= FortuneText::kReading) {
        return;
    }
    placeAt(lblMatnFal_, 84.695, 3080, 468.784, 1695);
    lblMatnFal_->setText(pieces.at(FortuneText::kReading));
    lblMatnFal_->show();
    currentNumber_ = number;
    shell_.hover().place(QStringLiteral("imgBoland_fal"), 609, 4320);
    shell_.playClick(QStringLiteral("fall.wav"));
}

void FortunePage::showLong(int page) {
    shell_.Makhfy();
    shell_.setPageTag(QStringLiteral("9.1"));
    selectFortuneTab();
    shell_.showHeader(QStringLiteral("BACK_FAL_BOLAND"));
    shell_.hover().place(QStringLiteral("imgKootah_fal"), 609, 4320);
    shell_.xml().OpenXmlDoc(shell_.dataPath(kFile), 0);
    const QStringList pieces = post(currentNumber_).split(QLatin1Char('/'));
    placeAt(lblSoton_fal1_, 340, 1510, 275, 2649);
    lblSoton_fal1_->setText(FortuneText::column(pieces, page, 0));
    lblSoton_fal1_->show();
    placeAt(lblSoton_fal2_, 25, 1510, 275, 2649);
    lblSoton_fal2_->setText(FortuneText::column(pieces, page, 1));
    lblSoton_fal2_->show();
    placeAt(lblBady_fal_, 20, 4420);
    placeAt(lblGhably_fal_, 60, 4420);
    lblBady_fal_->show();
    lblGhably_fal_->show();
    lblBady_fal_->setEnabled(page == 1 && FortuneText::hasSecondPage(pieces));
    lblGhably_fal_->setEnabled(page == 2);
}

void FortunePage::cmdAbout_fal_Click() {
    shell_.Makhfy();
    shell_.setPageTag(QStringLiteral("8"));
    shell_.showHeader(QStringLiteral("about_fal"));
}
