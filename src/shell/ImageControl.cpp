#include "shell/ImageControl.h"

#include "EmbeddedPicture.h"

#include "shell/ResPicture.h"
#include "shell/Units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImageReader>

#include <utility>

void placeAt(QWidget* w, double left, double top) {
    w->move(Units::x(left), Units::y(top));
}

void placeAt(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(Units::x(left), Units::y(top), Units::x(width), Units::y(height));
}

QString formPicturePath(const QString& name) {
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

QImage formPicture(const QString& name) {
    initPictureResources();
    return loadPicture(formPicturePath(name), "PNG");
}

namespace {

// What a screen reader is told of a picture: its name, and, when it is
// pressed like a button (reached with Tab), that it is a button it can press.
class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(ImageControl* picture) : QAccessibleWidget(picture) {}

    QAccessible::Role role() const override {
        return isButton() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (isButton()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString& action) override {
        if (isButton() && action == pressAction()) {
            static_cast<ImageControl*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    bool isButton() const { return widget()->focusPolicy() != Qt::NoFocus; }
};

QAccessibleInterface* pictures(const QString&, QObject* object) {
    if (auto* picture = qobject_cast<ImageControl*>(object)) {
        return new PictureAccessible(picture);
    }
    return nullptr;
}

} // namespace

ImageControl::ImageControl(QWidget* parent, const QString& name) : Label(parent, name) {
    static const bool factory = [] {
        QAccessible::installFactory(&pictures);
        return true;
    }();
    (void)factory;
}

void ImageControl::setPicture(const QString& pictureName) {
    QSize size;
    if (const EmbeddedPicture* p = findEmbeddedPicture(pictureName.toLatin1().constData())) {
        size = QSize(p->width, p->height);
    } else {
        size = QImageReader(formPicturePath(pictureName), "PNG").size();
    }
    if (!size.isValid()) {
        return;
    }
    resize(size);
    pending_ = pictureName;
    if (!isHidden()) {
        setPicture(QPixmap::fromImage(formPicture(std::exchange(pending_, QString()))));
    }
}

void ImageControl::showEvent(QShowEvent* e) {
    if (!pending_.isEmpty()) {
        setPicture(QPixmap::fromImage(formPicture(std::exchange(pending_, QString()))));
    }
    Label::showEvent(e);
}

void ImageControl::setPicture(const QPixmap& pixmap) {
    pending_.clear();
    setPixmap(pixmap);
    if (!pixmap.isNull()) {
        resize(pixmap.deviceIndependentSize().toSize());
    }
}
