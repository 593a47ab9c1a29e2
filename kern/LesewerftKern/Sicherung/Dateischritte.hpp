// The file steps of backups and restores: every move and removal passes a
// hook first, so that a caller can follow a run step by step or stop it at a
// chosen step and look at what an interruption there leaves on disk. Also
// forcing files and folders to disk, and copying a folder whole.
#pragma once

#include <QString>

#include <functional>

namespace LesewerftKern::Sicherung {

struct Dateischritte {
    // Hears the step's name and the place it acts on; may throw, and then
    // the step does not take place. By default it does nothing.
    std::function<void(const QString& schritt, const QString& pfad)> vorher;

    // Hook with the name and the destination, then the move of a file or
    // folder. Refuses to move over an existing entry.
    void bewege(const QString& von, const QString& nach, const QString& schritt) const;
    // Hook with the name and the place, then the removal of a file or
    // folder (a folder with everything inside).
    void entferne(const QString& pfad, const QString& schritt) const;
    // Only the hook, for steps that are not a move or a removal.
    void melde(const QString& schritt, const QString& pfad) const;
};

// Forces the file or folder to disk; with `samtInhalt` everything inside
// first (symbolic links left out), the given place last.
void aufDiePlatte(const QString& pfad, bool samtInhalt);

// Copies a file, or a folder with everything inside, to `nach`, which must
// not exist. Symbolic links are copied as links.
void kopiereGanz(const QString& von, const QString& nach);

// Moves without any hook; refuses an existing destination.
void bewegeSchlicht(const QString& von, const QString& nach);

}  // namespace LesewerftKern::Sicherung
