#include "shell/ResPicture.h"

#include "EmbeddedPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QResource>

namespace {

constexpr int kResourceNotFound = 1813; // the system's "resource type/name not found"
constexpr int kInvalidPicture = 481;    // "invalid picture"

QString errorSource() {
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (exe.isEmpty()) {
        exe = QStringLiteral("darvista");
    }
    return exe + QStringLiteral(".cLoadResPicture");
}

// The resource of a type and name, whatever the case of either: resource
// names match in any case, as the program's callers write them ("HTROOZ",
// "hFmataleb", "pishzamine_esm0").
QString resourcePath(const QString& type, const QString& name) {
    static QHash<QString, QHash<QString, QString>> byType;
    const QString folder = type.toLower();
    // A name written as its file is named (the header at every start, "2001")
    // is found without listing the folder.
    if (!name.contains(u'/')) {
        const QString exact = QLatin1String(":/") + folder + u'/' + name + u'.' + folder;
        if (QFileInfo::exists(exact)) {
            return exact;
        }
    }
    auto it = byType.find(folder);
    if (it == byType.end()) {
        QHash<QString, QString> names;
        const QDir dir(QLatin1String(":/") + folder);
        for (const QString& entry : dir.entryList(QDir::Files)) {
            names.insert(QFileInfo(entry).completeBaseName().toUpper(), dir.filePath(entry));
        }
        it = byType.insert(folder, names);
    }
    return it->value(name.toUpper());
}

} // namespace

QImage embeddedImage(const QString& name) {
    const EmbeddedPicture* p = findEmbeddedPicture(name.toLatin1().constData());
    if (!p || !p->pixels) {
        return {};
    }
    // Used where the pixels lie: nothing is copied.
    return QImage(reinterpret_cast<const uchar*>(p->pixels), p->width, p->height, p->width * 4,
                  p->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

int pictureScale() {
    return qGuiApp && qGuiApp->devicePixelRatio() >= 1.5 ? 2 : 1;
}

QString atScale(const QString& path, int scale) {
    if (scale == 1) {
        return path;
    }
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

QImage loadPicture(const QString& path, const char* format) {
    if (const int scale = pictureScale(); scale > 1) {
        QImage fine(atScale(path, scale), format);
        if (!fine.isNull()) {
            fine.setDevicePixelRatio(scale);
            return fine;
        }
    }
    QImage embedded = embeddedImage(QFileInfo(path).completeBaseName());
    return embedded.isNull() ? QImage(path, format) : embedded;
}

void initPictureResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(darvista_assets);
        return true;
    }();
    (void)done;
    if (pictureScale() > 1) {
        initDoubleDensityPictures();
    }
}

void initDoubleDensityPictures() {
    // A file of its own beside the program, read only where it is used:
    // compiled in, it would cost memory on every screen. Without it the
    // pictures of the usual density serve.
    static const bool done = [] {
        return QResource::registerResource(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/darvista_2x.rcc"));
    }();
    (void)done;
}

QPixmap cLoadResPicture::LoadResPicture(const QVariant& identifier, const QString& type) const {
    initPictureResources();
    QString name;
    bool isNumber = false;
    const int number = identifier.toInt(&isNumber);
    if (identifier.typeId() != QMetaType::QString && isNumber) {
        name = QString::number(number);
    } else {
        name = identifier.toString();
    }
    const QString path = resourcePath(type, name);
    if (path.isEmpty()) {
        throw ResPictureError(
            kResourceNotFound,
            QStringLiteral("No %1 resource named %2").arg(type, identifier.toString()),
            errorSource());
    }
    QImage image = loadPicture(path, "JPG");
    if (image.isNull()) {
        throw ResPictureError(kInvalidPicture, QStringLiteral("Invalid picture"), errorSource());
    }
    return QPixmap::fromImage(std::move(image));
}
