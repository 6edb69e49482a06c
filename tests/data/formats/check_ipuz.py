#!/usr/bin/env python3
"""Reads an .ipuz file with Python's own json module and checks what a crossword program needs
of it: the required fields, grids of the stated size, and clues whose numbers stand in the grid.
Prints the first problem and exits 1; exits 0 when the file is a sound ipuz crossword."""
import json
import sys


def fail(message):
    print(message)
    sys.exit(1)


def main(path):
    with open(path, encoding='utf-8') as f:
        doc = json.load(f)
    for field in ('version', 'kind', 'dimensions', 'puzzle', 'solution', 'clues'):
        if field not in doc:
            fail('missing field ' + field)
    if not doc['version'].startswith('http://ipuz.org/v'):
        fail('bad version ' + doc['version'])
    if not any(k.startswith('http://ipuz.org/crossword') for k in doc['kind']):
        fail('not a crossword: %r' % doc['kind'])
    width, height = doc['dimensions']['width'], doc['dimensions']['height']
    block = doc.get('block', '#')
    for name in ('puzzle', 'solution'):
        grid = doc[name]
        if len(grid) != height or any(len(row) != width for row in grid):
            fail(name + ' is not %d x %d' % (width, height))
    numbers = set()
    for y in range(height):
        for x in range(width):
            cell, letter = doc['puzzle'][y][x], doc['solution'][y][x]
            if (cell == block) != (letter == block):
                fail('puzzle and solution disagree at %d, %d' % (x, y))
            if cell != block:
                if not isinstance(cell, int):
                    fail('puzzle cell %r at %d, %d is not a number' % (cell, x, y))
                if cell:
                    numbers.add(cell)
                if not isinstance(letter, str) or len(letter) != 1:
                    fail('solution cell %r at %d, %d is not one letter' % (letter, x, y))
    count = 0
    for direction in ('Across', 'Down'):
        for clue in doc['clues'].get(direction, []):
            number, text = clue
            if number not in numbers:
                fail('%s clue %r names no square' % (direction, number))
            if not isinstance(text, str):
                fail('%s clue %r has no text' % (direction, number))
            count += 1
    if count == 0:
        fail('no clues')


if __name__ == '__main__':
    main(sys.argv[1])
