// One PDF document opened for reading: pages with their crop box and
// rotation, page text, words and lines with boxes, the font of each word,
// page labels, the info dictionary and a picture of a page. Boxes are in PDF
// user space: points, origin at the lower left, y upwards, unrotated, the
// page's own coordinates (so a crop box that starts at (50, 100) gives boxes
// from there on). Not for two threads at once; each thread opens its own.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Pdfwort {
    QString text;
    QRectF box;
    QString schrift;
    double groesse = 0;
    bool leerDanach = false;  // a space follows in the text flow
    int drehung = 0;          // direction of the text in quarter turns (gezeigteWoerter only)
    bool operator==(const Pdfwort&) const = default;
};

struct Pdfzeile {
    QString text;
    QRectF box;
    std::vector<Pdfwort> woerter;
    bool operator==(const Pdfzeile&) const = default;
};

class Pdfdokument {
  public:
    // None when the bytes are no PDF or the document is locked.
    static std::unique_ptr<Pdfdokument> ausDaten(const QByteArray& daten);
    static std::unique_ptr<Pdfdokument> ausDatei(const QString& pfad);
    ~Pdfdokument();
    Pdfdokument(const Pdfdokument&) = delete;
    Pdfdokument& operator=(const Pdfdokument&) = delete;

    const QByteArray& daten() const;
    int seiten() const;
    // The crop box (the media box where none is set), in user space.
    QRectF schnittbox(int seite) const;
    QRectF medienbox(int seite) const;
    // The page's /Rotate, 0, 90, 180 or 270.
    int drehung(int seite) const;
    // Width and height as shown: the crop box, turned with the page.
    QSizeF gezeigteGroesse(int seite) const;

    QString seitentext(int seite) const;
    std::vector<Pdfwort> woerter(int seite) const;
    // The words with boxes of the page as shown: points from the top left
    // corner of the shown crop box, turned as the page says.
    std::vector<Pdfwort> gezeigteWoerter(int seite) const;
    // The words gathered into lines in reading order.
    std::vector<Pdfzeile> zeilen(int seite) const;

    // Whether the catalogue defines page labels (without them every reader
    // counts "1", "2", ... which says nothing).
    bool hatSeitenlabels() const;
    // The page's label from the document's page labels; none without them.
    std::optional<QString> seitenlabel(int seite) const;

    QMap<QString, QString> info() const;
    // A box of the page as shown (points, origin top left of the shown crop
    // box) in user space, and a point likewise.
    QRectF inNutzerraum(int seite, const QRectF& gezeigt) const;
    QPointF punktImNutzerraum(int seite, const QPointF& gezeigt) const;
    // The page as shown (rotation applied), `skala` pixels per point.
    QImage bild(int seite, double skala) const;

  private:
    struct Innen;
    explicit Pdfdokument(std::unique_ptr<Innen> innen);
    std::unique_ptr<Innen> innen_;
};

}  // namespace LesewerftKern
