#!/usr/bin/env python3
"""Writes the schema migrations that log changes of the shared tables.

Every shared table is one line of the list (Schema/geteilt.txt): the
migration that creates it, the table and its key columns. A migration
template "<name>.sql.in" becomes "<name>.sql" with its marker line
"-- @aenderungsprotokoll@" replaced by the three change-log triggers
(insert, update, delete) of each of its tables, in list order. Every other
line of the template stays as it is. Standard library only.
"""

import argparse
import os
import re
import sys

MARKE = '-- @aenderungsprotokoll@'
NAME = re.compile(r'^[a-z][a-z0-9_]*$')
MIGRATION = re.compile(r'^[0-9A-Za-z][0-9A-Za-z_.-]*$')


class Listenfehler(ValueError):
    pass


def lies_liste(text):
    """[(migration, table, [key columns])] in list order.

    Blank lines and lines starting with '#' are skipped; a table named twice,
    a line without a key column or a name that is no plain identifier is
    refused, since it would end up inside SQL."""
    eintraege = []
    gesehen = set()
    for nummer, zeile in enumerate(text.splitlines(), 1):
        zeile = zeile.strip()
        if not zeile or zeile.startswith('#'):
            continue
        teile = zeile.split()
        if len(teile) < 3:
            raise Listenfehler(f'line {nummer}: expected "migration table key..."')
        migration, tabelle, schluessel = teile[0], teile[1], teile[2:]
        if not MIGRATION.match(migration):
            raise Listenfehler(f'line {nummer}: "{migration}" is no migration name')
        for name in [tabelle] + schluessel:
            if not NAME.match(name):
                raise Listenfehler(f'line {nummer}: "{name}" is no plain table or column name')
        if len(set(schluessel)) != len(schluessel):
            raise Listenfehler(f'line {nummer}: a key column is named twice')
        if tabelle in gesehen:
            raise Listenfehler(f'line {nummer}: table {tabelle} is listed twice')
        gesehen.add(tabelle)
        eintraege.append((migration, tabelle, schluessel))
    return eintraege


def _schluessel(zeile, spalten):
    return " || char(31) || ".join(f"coalesce(CAST({zeile}.{s} AS TEXT), '')" for s in spalten)


def _eintrag(tabelle, zeile, spalten, geloescht, bedingung):
    return (
        "  INSERT INTO aenderung (tabelle, schluessel, zeit, geraet, geloescht)\n"
        f"  SELECT '{tabelle}', {_schluessel(zeile, spalten)}, strftime('%Y-%m-%d %H:%M:%f', 'now'), "
        f"coalesce((SELECT kennung FROM geraet LIMIT 1), 1), {geloescht}\n"
        f"  WHERE {bedingung}\n"
        "  ON CONFLICT (tabelle, schluessel) DO UPDATE SET\n"
        "    zeit = excluded.zeit, geraet = excluded.geraet, geloescht = excluded.geloescht;\n")


def trigger(tabelle, spalten):
    """The three triggers of one shared table. An update that changes the key
    logs the old key as deleted, since that row no longer exists under it."""
    neu = f"CREATE TRIGGER aenderung_{tabelle}_neu AFTER INSERT ON {tabelle} BEGIN\n"
    neu += _eintrag(tabelle, 'NEW', spalten, 0, 'true') + "END;\n"
    anders = f"({_schluessel('OLD', spalten)}) IS NOT ({_schluessel('NEW', spalten)})"
    geaendert = f"CREATE TRIGGER aenderung_{tabelle}_geaendert AFTER UPDATE ON {tabelle} BEGIN\n"
    geaendert += _eintrag(tabelle, 'OLD', spalten, 1, anders)
    geaendert += _eintrag(tabelle, 'NEW', spalten, 0, 'true') + "END;\n"
    weg = f"CREATE TRIGGER aenderung_{tabelle}_weg AFTER DELETE ON {tabelle} BEGIN\n"
    weg += _eintrag(tabelle, 'OLD', spalten, 1, 'true') + "END;\n"
    return neu + geaendert + weg


def erzeuge(vorlage, migration, eintraege):
    """The migration's text from its template."""
    eigene = [(t, s) for (m, t, s) in eintraege if m == migration]
    zeilen = vorlage.split('\n')
    marken = [i for i, z in enumerate(zeilen) if z.strip() == MARKE]
    if len(marken) > 1:
        raise Listenfehler(f'{migration}: the marker appears more than once')
    if not marken:
        if eigene:
            raise Listenfehler(f'{migration}: shared tables are listed but the template has no marker')
        return vorlage
    text = '\n'.join(trigger(t, s) for (t, s) in eigene)
    vorher = '\n'.join(zeilen[:marken[0]])
    nachher = '\n'.join(zeilen[marken[0] + 1:])
    return (vorher + '\n' if marken[0] else '') + text + nachher


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument('--liste', required=True, help='the list of shared tables')
    p.add_argument('--aus', required=True, help='folder for the written migrations')
    p.add_argument('vorlagen', nargs='+', help='migration templates "<name>.sql.in"')
    a = p.parse_args(argv)
    with open(a.liste, encoding='utf-8') as f:
        eintraege = lies_liste(f.read())
    migrationen = set()
    os.makedirs(a.aus, exist_ok=True)
    for pfad in a.vorlagen:
        name = os.path.basename(pfad)
        if not name.endswith('.sql.in'):
            raise Listenfehler(f'{pfad}: a template is named "<migration>.sql.in"')
        migration = name[:-len('.sql.in')]
        migrationen.add(migration)
        with open(pfad, encoding='utf-8', newline='') as f:
            text = erzeuge(f.read(), migration, eintraege)
        ziel = os.path.join(a.aus, migration + '.sql')
        # Written only when it changes, so that the build does not redo the
        # resources for nothing.
        alt = None
        if os.path.exists(ziel):
            with open(ziel, encoding='utf-8', newline='') as f:
                alt = f.read()
        if alt != text:
            with open(ziel, 'w', encoding='utf-8', newline='') as f:
                f.write(text)
    fremde = sorted({m for (m, _, _) in eintraege} - migrationen)
    if fremde:
        raise Listenfehler('the list names migrations without a template: ' + ', '.join(fremde))
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main())
    except Listenfehler as e:
        print(f'schema.py: {e}', file=sys.stderr)
        sys.exit(1)
