// Where the speech model file lies and whether it is there.
#pragma once

#include <QString>

namespace LesewerftKern::Sprachmodell {

inline const QString name = QStringLiteral("ggml-large-v3-turbo-q5_0.bin");
inline constexpr qint64 groesse = 574041195;

// The model file: the setting "diktatmodell" when it holds a path, else
// "Modelle/<name>" in the folder of the library database.
QString ort(const QString& einstellung, const QString& datenbankpfad);
// The part file of a model file, in the same folder.
QString teildatei(const QString& ort);
// Present and complete: the file's size is exactly `soll`. The digest is
// not computed here, so asking is cheap.
bool vorhanden(const QString& ort, qint64 soll = groesse);

}  // namespace LesewerftKern::Sprachmodell
