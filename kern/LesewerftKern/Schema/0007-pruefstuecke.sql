-- The test articles of saved searches: one row per search and source. The
-- first table held only the source and the remembered PMID; it gains the
-- search and the time of adding, and the pair of search and source is
-- unique. A row without its search could never be listed again, so the old
-- rows (there were no searches to name) are not carried over.
--
-- `pmid` is the PMID that a DOI look-up found, empty text when the look-up
-- found none or more than one, NULL while no look-up was made. A search or a
-- source removed for good takes its rows along.

DROP INDEX pruefstueck_quelle;
DROP TABLE pruefstueck;

CREATE TABLE pruefstueck (
  suche_id TEXT NOT NULL REFERENCES suche (id) ON DELETE CASCADE,
  quelle_id TEXT NOT NULL REFERENCES quelle (id) ON DELETE CASCADE,
  hinzugefuegt TEXT NOT NULL,
  pmid TEXT,
  PRIMARY KEY (suche_id, quelle_id)
);
CREATE INDEX pruefstueck_quelle ON pruefstueck (quelle_id);
