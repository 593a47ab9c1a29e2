#!/usr/bin/env python3
"""Derives a copy of a font family without some OpenType layout features.

Inter's contextual alternates (`calt`) join "->", "-->", "<-", "=>", "<=>"
and the like (also with en and em dashes) into single arrow glyphs. The
application shows what the user typed, character by character, and Qt 6.4
cannot switch a feature off per font, so the font is copied at build time
with those features removed from its substitution and positioning tables and
renamed to a family of its own, so that it never competes with the installed
family.

Everything else stays as it is: every glyph, the character map, the other
features (`ccmp`, `locl`, `case`, fractions, the character variants, …),
metrics and outlines. Only the layout tables and the names are rewritten;
all other tables are copied byte for byte.

With `--standard TAG` a feature of single substitutions becomes the face's
default: its substitutions are folded into the character map, so that the
characters it covers show its glyphs without the feature being switched on
(Qt 6.4 cannot switch features on either). `--standard tnum` gives digits of
equal width for numbers that change in place.

    schriftableitung.py --von Inter --familie "Inter Lesewerft" \
        --ohne calt --ziel DIR FILE...
    schriftableitung.py --von Inter --familie "Inter Lesewerft Ziffern" \
        --ohne calt --standard tnum --ziel DIR FILE...
"""

import argparse
import pathlib
import sys

from fontTools.ttLib import TTFont

# Names that carry the family: family, unique id, full name, PostScript name,
# typographic family, compatible full name, PostScript CID name, WWS family,
# variations PostScript prefix.
FAMILIENNAMEN = (1, 3, 4, 16, 18, 21)
POSTSCRIPTNAMEN = (6, 20, 25)


def familie_von(font):
    name = font["name"]
    return (name.getDebugName(16) or name.getDebugName(1) or "").strip()


def entferne_merkmale(tabelle, ohne):
    """Removes the feature records tagged `ohne` from a GSUB or GPOS table and
    renumbers the references of every script, language and feature variation.
    Answers how many records were removed."""
    t = tabelle.table
    if t.FeatureList is None:
        return 0
    alt = t.FeatureList.FeatureRecord
    neu_index = {}
    behalten = []
    for i, rec in enumerate(alt):
        if rec.FeatureTag in ohne:
            continue
        neu_index[i] = len(behalten)
        behalten.append(rec)
    entfernt = len(alt) - len(behalten)
    if not entfernt:
        return 0
    t.FeatureList.FeatureRecord = behalten
    t.FeatureList.FeatureCount = len(behalten)

    def sprache(ls):
        if ls is None:
            return
        ls.FeatureIndex = [neu_index[i] for i in ls.FeatureIndex if i in neu_index]
        ls.FeatureCount = len(ls.FeatureIndex)
        if ls.ReqFeatureIndex != 0xFFFF:
            ls.ReqFeatureIndex = neu_index.get(ls.ReqFeatureIndex, 0xFFFF)

    if t.ScriptList is not None:
        for sr in t.ScriptList.ScriptRecord:
            sprache(sr.Script.DefaultLangSys)
            for lr in sr.Script.LangSysRecord:
                sprache(lr.LangSys)

    varianten = getattr(t, "FeatureVariations", None)
    if varianten is not None:
        for rec in varianten.FeatureVariationRecord:
            ts = rec.FeatureTableSubstitution
            ts.SubstitutionRecord = [s for s in ts.SubstitutionRecord if s.FeatureIndex in neu_index]
            for s in ts.SubstitutionRecord:
                s.FeatureIndex = neu_index[s.FeatureIndex]
            ts.SubstitutionCount = len(ts.SubstitutionRecord)
    return entfernt


def benenne_um(font, von, familie):
    """Gives the font the family `familie` in every name that carried `von`."""
    ps_von = von.replace(" ", "")
    ps_neu = familie.replace(" ", "")
    for rec in font["name"].names:
        text = rec.toUnicode()
        if rec.nameID in FAMILIENNAMEN and (text == von or text.startswith(von + " ")
                                            or rec.nameID == 3 and ps_von in text):
            if rec.nameID == 3:
                neu = text.replace(ps_von, ps_neu, 1)
            else:
                neu = familie + text[len(von):]
            font["name"].setName(neu, rec.nameID, rec.platformID, rec.platEncID, rec.langID)
        elif rec.nameID in POSTSCRIPTNAMEN and text.startswith(ps_von):
            font["name"].setName(ps_neu + text[len(ps_von):], rec.nameID, rec.platformID, rec.platEncID,
                                 rec.langID)


def ersetzungen(font, tag):
    """The single substitutions of the GSUB feature `tag`: glyph -> glyph."""
    if "GSUB" not in font or font["GSUB"].table.FeatureList is None:
        return {}
    t = font["GSUB"].table
    ersetzt = {}
    for rec in t.FeatureList.FeatureRecord:
        if rec.FeatureTag != tag:
            continue
        for i in rec.Feature.LookupListIndex:
            lookup = t.LookupList.Lookup[i]
            for st in lookup.SubTable:
                if lookup.LookupType == 7:
                    st = st.ExtSubTable
                if getattr(st, "LookupType", lookup.LookupType) != 1:
                    continue
                for von, nach in st.mapping.items():
                    ersetzt.setdefault(von, nach)
    return ersetzt


def mache_standard(font, tags):
    """Points every character map entry at the glyph the features give it.
    Answers the new character map (code point -> glyph)."""
    neu = dict(font.getBestCmap())
    for tag in tags:
        ersetzt = ersetzungen(font, tag)
        if not ersetzt:
            sys.exit(f"feature {tag!r} has no single substitutions; nothing to make the default")
        for tabelle in font["cmap"].tables:
            if not tabelle.isUnicode():
                continue
            for code, glyph in list(tabelle.cmap.items()):
                if glyph in ersetzt:
                    tabelle.cmap[code] = ersetzt[glyph]
        neu = {code: ersetzt.get(glyph, glyph) for code, glyph in neu.items()}
    return neu


def leite_ab(quelle, ziel, von, familie, ohne, standard=()):
    font = TTFont(str(quelle), recalcTimestamp=False)
    gefunden = familie_von(font)
    if gefunden != von:
        sys.exit(f"{quelle}: family is {gefunden!r}, expected {von!r}")
    zeichen = mache_standard(font, standard) if standard else dict(font.getBestCmap())
    entfernt = 0
    for tag in ("GSUB", "GPOS"):
        if tag in font:
            entfernt += entferne_merkmale(font[tag], ohne)
    if not entfernt:
        sys.exit(f"{quelle}: none of {sorted(ohne)} found; nothing to remove")
    benenne_um(font, von, familie)
    ziel.parent.mkdir(parents=True, exist_ok=True)
    teil = ziel.with_name(ziel.name + ".teil")
    font.save(str(teil))
    font.close()

    # Read back: the new family, none of the removed features, the same
    # characters as the source. A copy that fails is not kept.
    fehler = pruefe(teil, familie, zeichen, ohne)
    if fehler:
        teil.unlink()
        sys.exit(f"{ziel}: {fehler}")
    teil.replace(ziel)


def pruefe(pfad, familie, zeichen, ohne):
    probe = TTFont(str(pfad))
    try:
        if familie_von(probe) != familie:
            return f"family is {familie_von(probe)!r} after renaming"
        if dict(probe.getBestCmap()) != zeichen:
            return "the character map changed"
        for tag in ("GSUB", "GPOS"):
            if tag in probe and probe[tag].table.FeatureList is not None:
                rest = {r.FeatureTag for r in probe[tag].table.FeatureList.FeatureRecord} & set(ohne)
                if rest:
                    return f"{tag} still has {sorted(rest)}"
        return None
    finally:
        probe.close()


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--von", required=True, help="family name of the source files")
    p.add_argument("--familie", required=True, help="family name of the copies")
    p.add_argument("--ohne", action="append", required=True, help="feature tag to remove (repeatable)")
    p.add_argument("--standard", action="append", default=[],
                   help="feature tag of single substitutions to make the default (repeatable)")
    p.add_argument("--ziel", required=True, type=pathlib.Path, help="folder of the copies")
    p.add_argument("dateien", nargs="+", type=pathlib.Path)
    a = p.parse_args()
    if a.familie == a.von:
        sys.exit("the copy needs a family name of its own")
    ps_von = a.von.replace(" ", "")
    ps_neu = a.familie.replace(" ", "")
    for quelle in a.dateien:
        name = quelle.name
        if name.startswith(ps_von + "-"):
            name = ps_neu + name[len(ps_von):]
        else:
            name = ps_neu + "-" + name
        leite_ab(quelle, a.ziel / name, a.von, a.familie, set(a.ohne), tuple(a.standard))


if __name__ == "__main__":
    main()
