#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <stdexcept>

// A picture could not be made from a resource.
class ResPictureError : public std::runtime_error {
public:
    ResPictureError(int number, const QString& description, const QString& source)
        : std::runtime_error(description.toStdString()), number_(number), description_(description),
          source_(source) {}
    int number() const { return number_; }
    QString description() const { return description_; }
    // The executable's name followed by ".cLoadResPicture".
    QString source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// The page headers and backgrounds carried inside the program as resources
// of type "JPG". Names match without regard to letter case; one resource
// has the number 2001. The bytes are decoded in memory: no file is written.
class cLoadResPicture {
public:
    // identifier: a name or a number; type: the resource type ("JPG").
    QPixmap LoadResPicture(const QVariant& identifier, const QString& type) const;
};

// A picture compiled into the program as pixels (assets/EmbeddedPicture.h),
// by its file's base name ("background", "2001"): it lies in the program's
// own memory and needs no decoding. A null image when there is none.
QImage embeddedImage(const QString& name);

// Pixels per unit of the pictures to show: 2 where a screen has a high
// density (1.5 device pixels per unit or more), so that pictures drawn for
// it are used, else 1.
int pictureScale();

// The resource file of a picture drawn at `scale`: ":/pictures/x.png" at 2 is
// ":/pictures/x@2x.png", the same at 1.
QString atScale(const QString& path, int scale);

// The picture of a resource file as the screen needs it: the one drawn at
// twice the density (name@2x) on a high-density screen, else the pixels
// compiled into the program where it has them, else the file decoded as
// `format`. A null image when none of them reads.
QImage loadPicture(const QString& path, const char* format);

// Makes the program's resources available (on a high-density screen those
// drawn for it too); safe to call more than once.
void initPictureResources();
// Makes the pictures drawn at twice the density available on any screen.
void initDoubleDensityPictures();
