// The pictures of the figure lines: their size as the writing field shows
// them and a small copy to draw. The size needs only the file's header (its
// pixel size, the resolution it states and its orientation); the small copy
// is decoded off the interface thread into a cache bounded by its bytes, and
// `geladen` tells when it is there. The workspace sets the folder (the
// library's "Abbildungen"); until then no file is looked up.
#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <optional>

class Blattbilder : public QObject {
    Q_OBJECT

  public:
    static Blattbilder& gemeinsam();

    static void setzeOrdner(const QString& ordner);
    static QString ordner();

    // What the header of a PNG or JPEG file states: its resolution in dots
    // per inch (PNG pHYs; JPEG JFIF, else EXIF), none when it states none;
    // and its EXIF orientation (1 when none).
    struct Kopf {
        std::optional<double> dpi;
        int ausrichtung = 1;
    };
    static Kopf liesKopf(const QByteArray& anfang);
    // The display size of a picture of `pixel` pixels (as shown, after its
    // orientation) stating `dpi`, at a width in percent of the column's 480
    // (none: as it is, never enlarged, at most 480 by 240).
    static QSize anzeige(QSize pixel, std::optional<double> dpi, std::optional<int> breite);

    // The display size of a figure file of the folder; none when it cannot
    // be read.
    std::optional<QSize> groesse(const QString& datei, std::optional<int> breite);
    // The small copy at that size when it is decoded; otherwise a null image
    // now, the decoding started, and `geladen` with its key later.
    QImage bild(const QString& datei, std::optional<int> breite);
    static QString schluessel(const QString& datei, std::optional<int> breite);

    // Forgets sizes and copies (the folder's files changed).
    void vergiss();

  signals:
    void geladen(const QString& schluessel);

  private:
    Blattbilder() = default;
    QString pfad(const QString& datei) const;

    QString ordner_;
    QHash<QString, std::optional<QSize>> groessen_;
    QCache<QString, QImage> lager_{48 * 1024 * 1024};
    QSet<QString> unterwegs_;
};
