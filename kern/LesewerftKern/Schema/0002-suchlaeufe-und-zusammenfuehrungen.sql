-- Search runs, the test articles of searches and the log of merged
-- duplicates, as far as the library store looks them up: a way into a
-- project names a run, changing a source's identifiers clears the PMID
-- remembered for its test articles, and taking a source back from the trash
-- drops the merges that set it aside. The search and the merging of duplicates
-- add their further columns in migrations of their own.

CREATE TABLE suchlauf (
  id TEXT PRIMARY KEY NOT NULL
);

-- A source removed for good takes its test-article rows and its merge
-- records along, so that no row points to a missing source.
CREATE TABLE pruefstueck (
  quelle_id TEXT NOT NULL REFERENCES quelle (id) ON DELETE CASCADE,
  pmid TEXT
);
CREATE INDEX pruefstueck_quelle ON pruefstueck (quelle_id);

CREATE TABLE zusammenfuehrung (
  weggelegt_id TEXT NOT NULL REFERENCES quelle (id) ON DELETE CASCADE
);
CREATE INDEX zusammenfuehrung_weggelegt ON zusammenfuehrung (weggelegt_id);
