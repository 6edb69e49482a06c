#!/usr/bin/env python3
"""Writes the crossword files the format tests read: three .puz and three .ipuz crosswords
(5 x 5, 15 x 15, 21 x 21) and three .puz files the game refuses or trims (circles, rebus,
scrambled). Written from the public description of the two formats, independently of the
game's own readers and writers, so the tests compare two implementations.

Run from anywhere: python3 tests/data/formats/make_fixtures.py
"""
import json
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def cksum(data, c=0):
    for b in data:
        c = (c >> 1) | ((c & 1) << 15)
        c = (c + b) & 0xFFFF
    return c


def numbering(width, height, grid):
    """(number, x, y, direction, length) for every run of two or more squares, puz order."""
    def block(x, y):
        return x < 0 or y < 0 or x >= width or y >= height or grid[y][x] == '.'
    slots, n = [], 0
    for y in range(height):
        for x in range(width):
            if block(x, y):
                continue
            across = block(x - 1, y) and not block(x + 1, y)
            down = block(x, y - 1) and not block(x, y + 1)
            if not (across or down):
                continue
            n += 1
            if across:
                length = 0
                while not block(x + length, y):
                    length += 1
                slots.append((n, x, y, 'Across', length))
            if down:
                length = 0
                while not block(x, y + length):
                    length += 1
                slots.append((n, x, y, 'Down', length))
    return slots


def puz_bytes(c, scrambled=False, extras=()):
    width, height, grid = c['width'], c['height'], c['grid']
    slots = numbering(width, height, grid)
    solution = ''.join(grid).encode('cp1252')
    fill = bytes(b'.'[0] if ch == '.' else b'-'[0] for ch in ''.join(grid))
    title, author, copyright, notes = (c[k].encode('cp1252') for k in ('title', 'author', 'copyright', 'notes'))
    clues = [c['clues'][(s[3], s[0])].encode('cp1252') for s in slots]
    cib = struct.pack('<BBHHH', width, height, len(clues), 1, 4 if scrambled else 0)
    c_cib = cksum(cib)

    def strings_sum(start):
        s = start
        for text in (title, author, copyright):
            if text:
                s = cksum(text + b'\0', s)
        for clue in clues:
            s = cksum(clue, s)
        if notes:
            s = cksum(notes + b'\0', s)
        return s

    overall = strings_sum(cksum(fill, cksum(solution, c_cib)))
    parts = [c_cib, cksum(solution), cksum(fill), strings_sum(0)]
    masked = bytes([ord('ICHE'[i]) ^ (parts[i] & 0xFF) for i in range(4)] +
                   [ord('ATED'[i]) ^ (parts[i] >> 8) for i in range(4)])
    header = (struct.pack('<H', overall) + b'ACROSS&DOWN\0' + struct.pack('<H', c_cib) + masked + b'1.3\0' +
              b'\0\0' + b'\0\0' + b'\0' * 12 + cib)
    assert len(header) == 0x34
    body = solution + fill + b''.join(t + b'\0' for t in (title, author, copyright) + tuple(clues) + (notes,))
    for name, data in extras:
        body += name + struct.pack('<HH', len(data), cksum(data)) + data + b'\0'
    return header + body


def ipuz_text(c):
    width, height, grid = c['width'], c['height'], c['grid']
    slots = numbering(width, height, grid)
    numbers = {(x, y): n for n, x, y, _, _ in slots}
    puzzle = [['#' if grid[y][x] == '.' else numbers.get((x, y), 0) for x in range(width)] for y in range(height)]
    solution = [['#' if grid[y][x] == '.' else grid[y][x] for x in range(width)] for y in range(height)]
    clues = {d: [[n, c['clues'][(d, n)]] for n, _, _, dd, _ in slots if dd == d] for d in ('Across', 'Down')}
    document = {
        'version': 'http://ipuz.org/v2',
        'kind': ['http://ipuz.org/crossword#1'],
        'dimensions': {'width': width, 'height': height},
        'title': c['title'], 'author': c['author'], 'copyright': c['copyright'], 'notes': c['notes'],
        'puzzle': puzzle, 'solution': solution, 'clues': clues,
    }
    return json.dumps(document, ensure_ascii=False, indent=1) + '\n'


def mini():
    grid = ['HEART', 'EMBER', 'ABUSE', 'RESIN', 'TREND']
    words = {1: ('Organ that beats', 'Organ that beats'), 2: ('Glowing coal', 'Glowing coal'),
             3: ('Misuse', 'Misuse'), 4: ('Pine tree sap', 'Pine tree sap'), 5: ('Fashion of the day', 'Fashion of the day')}
    slots = numbering(5, 5, grid)
    clues = {}
    for n, x, y, d, _ in slots:
        index = y + 1 if d == 'Across' else x + 1
        clues[(d, n)] = words[index][0] + (' (across)' if d == 'Across' else ' (down)')
    return {'width': 5, 'height': 5, 'grid': grid, 'clues': clues, 'title': 'Heart square',
            'author': 'Crosswise tests', 'copyright': '\u00a9 2026 Crosswise', 'notes': ''}


def lattice(size, period, seed, title):
    rng = random.Random(seed)
    grid = []
    for y in range(size):
        row = ''
        for x in range(size):
            if x % period == period - 1 and y % period == period - 1:
                row += '.'
            else:
                row += chr(ord('A') + rng.randrange(26))
        grid.append(row)
    clues = {}
    for n, x, y, d, length in numbering(size, size, grid):
        clues[(d, n)] = '%s %d, %d letters \u2014 \u201ccaf\u00e9\u201d' % (d, n, length)
    return {'width': size, 'height': size, 'grid': grid, 'clues': clues, 'title': title,
            'author': 'Crosswise tests', 'copyright': '', 'notes': 'A generated grid.'}


def main():
    crosswords = {'mini': mini(), 'classic15': lattice(15, 4, 15, 'Fifteen'), 'giant21': lattice(21, 5, 21, 'Twenty-one')}
    for name, c in crosswords.items():
        with open(os.path.join(HERE, name + '.puz'), 'wb') as f:
            f.write(puz_bytes(c))
        with open(os.path.join(HERE, name + '.ipuz'), 'w', encoding='utf-8') as f:
            f.write(ipuz_text(c))
    m = crosswords['mini']
    circles = bytes(0x80 if i == 12 else 0 for i in range(25))
    with open(os.path.join(HERE, 'circles.puz'), 'wb') as f:
        f.write(puz_bytes(m, extras=[(b'GEXT', circles)]))
    rebus = bytes(2 if i == 6 else 0 for i in range(25))
    with open(os.path.join(HERE, 'rebus.puz'), 'wb') as f:
        f.write(puz_bytes(m, extras=[(b'GRBS', rebus), (b'RTBL', b' 1:MB;')]))
    with open(os.path.join(HERE, 'scrambled.puz'), 'wb') as f:
        f.write(puz_bytes(m, scrambled=True))


if __name__ == '__main__':
    main()
