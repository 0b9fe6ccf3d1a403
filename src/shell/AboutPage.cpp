#include "shell/AboutPage.h"

#include "fortune/FortunePage.h"

#include "shell/Label.h"
#include "shell/Shell.h"
#include "shell/Units.h"

#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

const QString AboutPage::kSite = QStringLiteral("https://darvista.example.org");
const QString AboutPage::kMail = QStringLiteral("info@darvista.example.org");

QString ScrollText(QString& text) {
    if (!text.isEmpty()) {
        text = text.mid(1) + text.at(0);
    }
    return text;
}

AboutPage::AboutPage(Shell& shell) : shell_(shell) {
    QWidget* w = shell.surface();
    const QString linkStyle = QStringLiteral("color: #0b4f6c; text-decoration: underline;");
    lblSite_ = new Label(w, QStringLiteral("lblSite"), kSite);
    lblSite_->setStyleSheet(linkStyle);
    lblSite_->setCursor(Qt::PointingHandCursor);
    lblSite_->adjustSize();
    lblMail_ = new Label(w, QStringLiteral("lblMail"), kMail);
    lblMail_->setStyleSheet(linkStyle);
    lblMail_->setCursor(Qt::PointingHandCursor);
    lblMail_->adjustSize();
    QObject::connect(lblSite_, &Label::clicked, lblSite_, [this] { lblSite_Click(); });
    QObject::connect(lblMail_, &Label::clicked, lblMail_, [this] { lblMail_Click(); });

    lblSource_ =
        new Label(w, QStringLiteral("lblSource"),
                  QStringLiteral("منابع بيشتر براي مطالعه: سازمان جهاني بهداشت who.int  -  وزارت "
                                 "بهداشت، درمان و آموزش پزشکي behdasht.gov.ir  -  مدلاين‌پلاس "
                                 "medlineplus.gov  -  مرکز کنترل و پيش‌گيري بيماري‌ها cdc.gov  "
                                 "-  خدمات سلامت ملي بريتانيا nhs.uk  -  "));
    lblSource_->setStyleSheet(QStringLiteral("color: #24424f;"));
    lblSource_->setLayoutDirection(Qt::RightToLeft);

    cmdAbout_fal_ = new QPushButton(QStringLiteral("در باب فالنامه"), w);
    cmdAbout_fal_->setObjectName(QStringLiteral("cmdAbout_fal"));
    cmdAbout_fal_->setCursor(Qt::PointingHandCursor);
    cmdAbout_fal_->resize(120, 26);
    cmdAbout_fal_->hide();
    QObject::connect(cmdAbout_fal_, &QPushButton::clicked, cmdAbout_fal_,
                     [this] { shell_.fortune().cmdAbout_fal_Click(); });

    tmrScroll_ = new QTimer(w);
    tmrScroll_->setObjectName(QStringLiteral("tmrScroll"));
    tmrScroll_->setInterval(250);
    QObject::connect(tmrScroll_, &QTimer::timeout, tmrScroll_, [this] { tmrScroll_Timer(); });
    tmrScroll_->start(); // stops itself at its first tick on any other page
}

void AboutPage::imgDast2_Click() {
    const bool update = shell_.beginBarPage();
    shell_.setPageTag(QStringLiteral("7"));
    shell_.showHeader(QStringLiteral("about"));
    placeAt(lblSite_, 20, 3950);
    lblSite_->show();
    placeAt(lblMail_, 20, 4200);
    lblMail_->show();
    tmrScroll_->start();
    // A little above the form's 4530: a line of the program's font is taller
    // than the form's, and at 4530 its lower half lay on the dark frame below
    // the header, where the dark text does not show.
    placeAt(lblSource_, 170, 4455, 250, 260);
    lblSource_->show();
    placeAt(cmdAbout_fal_, 335, 4000);
    cmdAbout_fal_->show();
    shell_.playClick(QStringLiteral("titr.wav"));
    shell_.endBarPage(update);
}

void AboutPage::lblSite_Click() {
    shell_.openUrl(QUrl(kSite));
}

void AboutPage::lblMail_Click() {
    shell_.openUrl(QUrl(QStringLiteral("mailto:") + kMail + QStringLiteral("?subject=VEMO")));
}

void AboutPage::tmrScroll_Timer() {
    if (shell_.pageTag() != QLatin1String("7")) {
        tmrScroll_->stop();
    }
    QString caption = lblSource_->text();
    lblSource_->setText(ScrollText(caption));
}
