#include "data/XmlStore.h"

#include <QByteArray>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool readsNatively(const QByteArray& encoding) {
    // What the parser reads itself (the Unicode forms and Latin-1), and ASCII,
    // which is a part of UTF-8.
    static const char* const native[] = {
        "",         "utf-8",    "utf8",       "utf-16", "utf-16le", "utf-16be", "utf-32",
        "utf-32le", "utf-32be", "iso-8859-1", "latin1", "latin-1",  "us-ascii", "ascii"};
    for (const char* n : native) {
        if (encoding == n) {
            return true;
        }
    }
    return false;
}

#ifdef Q_OS_WIN
bool convert(const QByteArray& encoding, const QByteArray& in, QByteArray& out) {
    UINT codePage = 0;
    if (encoding.startsWith("windows-")) {
        codePage = encoding.mid(8).toUInt();
    } else if (encoding.startsWith("cp")) {
        codePage = encoding.mid(2).toUInt();
    }
    if (codePage == 0) {
        return false;
    }
    const int wide = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.constData(),
                                         static_cast<int>(in.size()), nullptr, 0);
    if (wide <= 0 && !in.isEmpty()) {
        return false;
    }
    std::wstring w(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, 0, in.constData(), static_cast<int>(in.size()), w.data(), wide);
    out = QString::fromWCharArray(w.data(), wide).toUtf8();
    return true;
}
#else
bool convert(const QByteArray& encoding, const QByteArray& in, QByteArray& out) {
    iconv_t cd = iconv_open("UTF-8", encoding.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    // Most legacy bytes become two or three bytes of UTF-8, some (TSCII's
    // syllables) many more. When the output runs out, convert again from
    // the start into twice the room: a stateful converter does not always
    // resume cleanly where it stopped.
    qsizetype room = in.size() * 2 + 16;
    char* dst = nullptr;
    size_t dstLeft = 0;
    for (;;) {
        out.resize(room);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        dst = out.data();
        dstLeft = static_cast<size_t>(out.size());
        const size_t none = static_cast<size_t>(-1);
        // The input first, then what the converter still holds back.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != none &&
            iconv(cd, nullptr, nullptr, &dst, &dstLeft) != none) {
            break;
        }
        if (errno != E2BIG) {
            iconv_close(cd);
            return false;
        }
        room *= 2;
    }
    iconv_close(cd);
    out.resize(out.size() - static_cast<qsizetype>(dstLeft));
    return true;
}
#endif

} // namespace

// Read by hand: every content file passes here on every load.
QByteArray DeclaredEncoding(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml")) {
        return {};
    }
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0) {
        return {};
    }
    const QByteArray declaration = bytes.left(end);
    qsizetype i = declaration.indexOf("encoding");
    if (i < 0) {
        return {};
    }
    i += 8;
    while (i < end && isXmlSpace(declaration[i])) {
        ++i;
    }
    if (i >= end || declaration[i] != '=') {
        return {};
    }
    ++i;
    while (i < end && isXmlSpace(declaration[i])) {
        ++i;
    }
    if (i >= end || (declaration[i] != '"' && declaration[i] != '\'')) {
        return {};
    }
    const char quote = declaration[i++];
    const qsizetype close = declaration.indexOf(quote, i);
    if (close < 0) {
        return {};
    }
    const QByteArray name = declaration.mid(i, close - i);
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == ':' || c == '-';
        if (!ok) {
            return {};
        }
    }
    return name.toLower();
}

QByteArray ToUtf8IfLegacy(const QByteArray& bytes, bool* converted, bool* ok) {
    *converted = false;
    *ok = true;
    const QByteArray encoding = DeclaredEncoding(bytes);
    if (readsNatively(encoding)) {
        return bytes;
    }
    QByteArray out;
    if (!convert(encoding, bytes, out)) {
        *ok = false;
        return {};
    }
    *converted = true;
    return out;
}
