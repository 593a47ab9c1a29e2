// Helpers of the tests of written documents: sheets, styles, pictures and the
// parts of a written package.
#pragma once

#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"
#include "LesewerftKern/Dateien/Zip.hpp"
#include "dateihilfen.hpp"

#include <QFile>

namespace ausgabehilfen {

inline LesewerftKern::Textblatt blatt(const char* id, LesewerftKern::Lage lage, const QString& markdown) {
    LesewerftKern::Textblatt t;
    t.id = QString::fromUtf8(id);
    t.projektId = QStringLiteral("P");
    t.bereichId = QStringLiteral("arbeit-P");
    t.lage = lage;
    t.markdown = markdown;
    return t;
}

inline QString stil(const char* name) {
    QFile f(QStringLiteral(STILE_ORDNER "/%1.csl").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

inline QString quelleCsl(const char* id, const char* familie, int jahr, const char* titel) {
    return QStringLiteral(R"({"id":"%1","type":"article-journal","title":"%2",)"
                          R"("author":[{"family":"%3","given":"Anna"}],"issued":{"date-parts":[[%4]]}})")
        .arg(QString::fromUtf8(id), QString::fromUtf8(titel), QString::fromUtf8(familie))
        .arg(jahr);
}

// A PNG of w × h pixels; `punkteJeMeter` > 0 writes a pHYs chunk.
inline QByteArray png(int w, int h, int punkteJeMeter = 0) {
    const QString skript = QStringLiteral(
        "import zlib,struct,sys\n"
        "w,h,p=%1,%2,%3\n"
        "raw=b''.join(b'\\x00'+b'\\x20\\x60\\xa0'*w for _ in range(h))\n"
        "def c(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)\n"
        "o=b'\\x89PNG\\r\\n\\x1a\\n'+c(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))\n"
        "if p: o+=c(b'pHYs',struct.pack('>IIB',p,p,1))\n"
        "o+=c(b'IDAT',zlib.compress(raw))+c(b'IEND',b'')\n"
        "sys.stdout.buffer.write(o)\n").arg(w).arg(h).arg(punkteJeMeter);
    return dateihilfen::python(skript.toUtf8().constData());
}

// A 24-bit BMP of w × h pixels.
inline QByteArray bmp(int w, int h) {
    const QString skript = QStringLiteral(
        "import struct,sys\n"
        "w,h=%1,%2\n"
        "row=(b'\\x10\\x80\\xf0'*w).ljust((3*w+3)//4*4,b'\\x00')\n"
        "px=row*h\n"
        "hd=struct.pack('<2sIHHI',b'BM',54+len(px),0,0,54)+struct.pack('<IiiHHIIiiII',40,w,h,1,24,0,len(px),0,0,0,0)\n"
        "sys.stdout.buffer.write(hd+px)\n").arg(w).arg(h);
    return dateihilfen::python(skript.toUtf8().constData());
}

// A 1 × 1 GIF.
inline QByteArray gif() {
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020244010"
                               "03b");
}

// One part of a written package, as text.
inline QString teil(const QByteArray& docx, const char* name) {
    const LesewerftKern::Zip z(docx);
    const auto d = z.lies(QString::fromUtf8(name));
    return d ? QString::fromUtf8(*d) : QString();
}

}  // namespace ausgabehilfen
