// The reads of the study data on one connection, so that a report can take
// all it needs from one snapshot: the library's methods and the reports
// (codebook, case report, overlaps, coder comparison) share them.
#pragma once

#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"
#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"
#include "LesewerftKern/Studie/Fall.hpp"
#include "LesewerftKern/Studie/Interview.hpp"
#include "LesewerftKern/Studie/Kodierung.hpp"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern::studienlesen {

std::vector<Interview> interviews(Verbindung& v, const QString& projekt);
std::optional<Interview> interview(Verbindung& v, const QString& id);
std::vector<Interviewabsatz> absaetze(Verbindung& v, const QString& interview);
std::vector<Kategorie> kategorien(Verbindung& v, const QString& projekt);

// The transcripts read during one call, each at most once.
class Transkripte {
  public:
    explicit Transkripte(Verbindung& v) : v_(v) {}
    const std::vector<Interviewabsatz>& von(const QString& interview);
    // The texts of lines `von` through `bis` (from 1) joined with one space.
    QString text(const QString& interview, std::int64_t von, std::int64_t bis);

  private:
    Verbindung& v_;
    QHash<QString, std::vector<Interviewabsatz>> gelesen_;
};

std::vector<Kodierstelle> kodierstellen(Verbindung& v, const QString& kategorie);
// The segments that count for `nur`, the first of each interview and range.
std::vector<Kodierstelle> fundstellen(const std::vector<Kodierstelle>& alle, const std::optional<QString>& nur);
Kodierzahlen kodierzahlen(Verbindung& v, const QString& projekt, const std::optional<QString>& nur);

std::vector<Fallmerkmal> fallmerkmale(Verbindung& v, const QString& projekt);
Fallwerte fallwerte(Verbindung& v, const QString& projekt);
Zusammenfassungen zusammenfassungen(Verbindung& v, const QString& projekt);

// The project among all projects, none when it is gone.
std::optional<Projekt> projekt(Verbindung& v, const QString& id);

// A sheet that is never stored, for the Word jobs of the study data.
Textblatt studienblatt(const QString& id, const QString& projekt, std::int64_t rang, const QString& markdown,
                       bool ohneNummer, const QDateTime& jetzt);
// A Word job of the study data: no sources, Times New Roman 12 pt, spacing
// 1.5, margins 25 mm, empty cover, no declaration.
Arbeitsausgabe studienausgabe(const QString& titel, std::vector<Textblatt> blaetter, const QString& stilCsl,
                              const std::optional<Projekt>& projekt, bool mitVerzeichnissen);

}  // namespace LesewerftKern::studienlesen
