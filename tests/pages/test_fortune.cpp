#include "Fixture.h"

#include "fortune/FortunePage.h"

#include <QLabel>
#include <QSet>

namespace {

// Fortune n: title "t<n>", hemistichs "m<n>a" ... "m<n>d", reading "r<n>",
// page 1 pieces "p<i>"; fortune 2 has a second page.
QByteArray fortunes() {
    QByteArray x = "<Falnameh>";
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 495}) {
        const QByteArray k = QByteArray::number(n);
        QByteArrayList pieces = {"", "m" + k + "a", "", "m" + k + "b", "", "m" + k + "c",
                                 "", "m" + k + "d", "", "r" + k};
        for (int i = 10; i < (n == 2 ? 38 : 24); ++i) {
            pieces.append("p" + QByteArray::number(i));
        }
        if (n == 5) {
            pieces = pieces.mid(0, 5); // title, hemistichs 1 and 2, then nothing
        }
        x += "<Falnameh" + k + "><title>t" + k + "</title><post>" + pieces.join('/') +
             "</post></Falnameh" + k + ">";
    }
    return x + "</Falnameh>";
}

} // namespace

class FortuneTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        writeData("Falnameh.xml", fortunes());
    }
    void openGrid() {
        start();
        press("imgTrooz");
        press("imgFalnameh");
    }
    QStringList grid() const {
        QStringList cells;
        for (int i = 1; i <= FortunePage::kCells; ++i) {
            cells.append(text(QStringLiteral("lblNumber(%1)").arg(i)));
        }
        return cells;
    }
    void openFortune(const char* number) {
        auto* cell = control<QLabel>("lblNumber(1)");
        cell->setText(number);
        click("lblNumber(1)");
    }
};

TEST_F(FortuneTest, EachGridHoldsDistinctNumbersOfTheBookInANewOrder) {
    openGrid();
    const QStringList first = grid();
    random->value = 0.61;
    press("imgTagvimRooz");
    press("imgFalnameh");
    const QStringList second = grid();
    for (const QStringList& cells : {first, second}) {
        const QSet<QString> distinct(cells.begin(), cells.end());
        EXPECT_EQ(distinct.size(), FortunePage::kCells);
        for (const QString& c : cells) {
            EXPECT_TRUE(c.toInt() >= 1 && c.toInt() <= FortunePage::kFortunes) << c.toStdString();
        }
    }
    EXPECT_NE(first, second);
    EXPECT_FALSE(control("lblNumber(459)")->isHidden());
}

TEST_F(FortuneTest, LeavingTheGridHidesEveryCellAndTheBackground) {
    openGrid();
    press("imgasli");
    for (int i = 1; i <= FortunePage::kCells; ++i) {
        EXPECT_TRUE(control(QStringLiteral("lblNumber(%1)").arg(i))->isHidden()) << i;
    }
    EXPECT_TRUE(control("imgBackFal")->isHidden());
    EXPECT_FALSE(control("imgTrooz1")->isHidden());
}

TEST_F(FortuneTest, TheRandomFortuneStaysWithinTheBook) {
    openGrid();
    random->value = 0.0;
    press("imgBakht");
    EXPECT_EQ(window->fortune().currentNumber(), "1");
    click("imgFalnameh3"); // the selected tab shows the grid again
    random->value = 0.99999999999;
    press("imgBakht");
    EXPECT_EQ(window->fortune().currentNumber(), "495");
}

TEST_F(FortuneTest, ShortAndLongViewsOfAFortune) {
    openGrid();
    openFortune("7");
    EXPECT_EQ(window->pageTag(), "9");
    EXPECT_EQ(text("lblTitleSher"), "t7");
    EXPECT_EQ(text("lblM4"), "m7d");
    EXPECT_EQ(text("lblShomarehFal"), QString::fromUtf8("فال شماره") + " 7");
    EXPECT_EQ(text("lblMatnFal"), "r7");
    press("imgBoland_fal");
    EXPECT_EQ(window->pageTag(), "9.1");
    EXPECT_EQ(text("lblSoton_fal1"),
              "p10\r\n\r\np12\r\n\r\np14\r\n\r\np16\r\n\r\np18\r\n\r\np20\r\n\r\np22");
    EXPECT_TRUE(text("lblSoton_fal2").startsWith("p11\r\n\r\np13"));
    EXPECT_FALSE(control("lblBady_fal")->isEnabled()) << "no second page";
    EXPECT_FALSE(control("lblGhably_fal")->isEnabled());
    press("imgKootah_fal");
    EXPECT_EQ(text("lblShomarehFal"), QString::fromUtf8("فال شماره") + " 7");
    EXPECT_EQ(window->fortune().currentNumber(), "7");

    click("imgFalnameh3");
    openFortune("2");
    press("imgBoland_fal");
    EXPECT_TRUE(control("lblBady_fal")->isEnabled());
    click("lblBady_fal");
    EXPECT_TRUE(text("lblSoton_fal1").startsWith("p24"));
    EXPECT_FALSE(control("lblBady_fal")->isEnabled());
    EXPECT_TRUE(control("lblGhably_fal")->isEnabled());
    click("lblGhably_fal");
    EXPECT_TRUE(text("lblSoton_fal1").startsWith("p10"));
}

TEST_F(FortuneTest, AShortTextStopsAtItsFirstMissingPiece) {
    openGrid();
    openFortune("5");
    EXPECT_EQ(text("lblTitleSher"), "t5");
    EXPECT_FALSE(control("lblM2")->isHidden());
    EXPECT_EQ(text("lblM2"), "m5b");
    EXPECT_TRUE(control("lblM3")->isHidden());
    EXPECT_TRUE(control("lblShomarehFal")->isHidden());
    // The long view of a fortune shown before shows empty lines for what a
    // text does not have, and nothing breaks.
    click("imgFalnameh3");
    openFortune("7");
    window->fortune().lblBady_fal_Click();
    EXPECT_EQ(text("lblSoton_fal1"), QString("\r\n\r\n").repeated(6));
}

TEST_F(FortuneTest, WithoutTheBookTheViewShowsAnEmptyTitle) {
    QFile::remove(dataDir.filePath("Falnameh.xml"));
    openGrid();
    openFortune("12");
    EXPECT_EQ(text("lblTitleSher"), "");
    EXPECT_FALSE(control("lblTitleSher")->isHidden());
    EXPECT_TRUE(control("lblM1")->isHidden());
    EXPECT_FALSE(control("imgHeader")->isHidden());
    EXPECT_FALSE(control("imgFalnameh3")->isHidden());
}
