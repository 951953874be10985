#!/usr/bin/env python3
"""Writes the edge-case texts of tests/data/verificar/ (Windows-1252, CR LF unless a case
says otherwise). The texts are committed; run this only to change them:

    python3 tests/verificar/generar_casos.py
"""

import os
import random

DESTINO = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                       "data", "verificar")


def enc(text):
    if isinstance(text, bytes):
        return text
    # 0x81 has no character in Windows-1252; it stands for itself.
    return b'\x81'.join(part.encode('cp1252') for part in text.split('\x81'))


def w(name, text):
    with open(os.path.join(DESTINO, name), 'wb') as f:
        f.write(enc(text))


CRLF = '\r\n'


def lines(*ls, end=True):
    return CRLF.join(ls) + (CRLF if end else '')


# Marker numbering: books, chapters, "#T" headings, a second book without its own chapter.
w('marcas.txt', lines(
    '#L Primero', '#C Uno', '#P 1', 'Texto del primero.', '#T Nota',
    '#P 2', 'Texto del segundo.', '#C Dos', '#P 3', 'Texto del tercero.',
    '#L Segundo', '#P 4', 'Sigue en el capítulo tres.', '#C Tres', '#P 5', 'Fin.'))

# Titles: 100 characters, the cutting limits, empty titles, no blank after the marker,
# markers inside a line, no-markers, the first-word option.
cien = 'T' + ''.join(chr(ord('a') + i % 26) for i in range(99))
assert len(cien) == 100
w('titulos.txt', lines(
    '#L ' + cien,
    '#C ' + 'c' * 77,
    '#T ' + 'd' * 78,
    '#T' + 'e' * 78,
    '#C' + 'f' * 77,
    '#L' + cien,
    '#P ' + cien,
    '#P ' + 'p' * 47,
    '#P ' + 'q' * 48,
    '#P',
    '#P   ',
    '#LGénesis sin blanco',
    '#P 12. En el principio creó',
    '#P\tcon tabulador\t',
    'texto #P dentro de una línea y # P no, #p tampoco, ni #x',
    '#C', '#P    uno   dos   ',
    '#P ' + 'x' * 30 + ' ' + 'y' * 60,
    'Último párrafo.'))

# "#P" followed by a bare CR with no line feed, then another marker at once.
w('cr-solo.txt', b'#L Libro\r\n#P\r#P dos\rtexto\r\n#P tres\r\nfin\r\n')

# Topic lines: the FE/ESPERANZA example (paragraphs 5 and 9), groups that come back,
# lower case, empty subtopic, an empty entry, blank lines before a topic line, a marker
# line right after "#P", accented letters, a subject longer than 50 characters.
largo = 'MATERIA ' + 'M' * 60
w('temas.txt', lines(
    '#L Libro',
    '#C Capítulo',
    '#P 1', '\\FE: VIRTUD', 'Texto.',
    '#P 2', 'Sin temas.',
    '#P 3', '\\FE: ACTO\\ESPERANZA', 'La fe y la esperanza.',
    '#P 4', '', '   ', '\\CARIDAD: OBRAS', 'Tras líneas en blanco.',
    '#P 5', '#P 6', '\\fe:acto', 'Minúsculas.',
    '#P 7', '\\FE: ACTO', 'Otra vez.',
    '#P 8', '\\CARIDAD:\\ ESPERANZA : \\\\PERDIDA\\OTRA', 'Vacía.',
    '#P 9', '\\oración: ñandú\\Ésta\\' + largo + ': ' + 'S' * 70, 'Acentos.',
    '#P 10', '\\  \\NADA', 'Primera entrada vacía.',
    '#P 11', '\\straße: über', 'Eszet.',
    '#P 12', '\\FE: VIRTUD'))

# Words: before the first marker (paragraph 0), "abc#def", Windows-1252 capitals,
# separators, the 16-character cut, a word repeated in one paragraph, and a last word
# without a line end (not recorded).
w('palabras.txt',
  lines('Antes del primer marcador hay palabras: prólogo y Dios.',
        '#L Palabras',
        '#P 1', 'Dios, Ñandú y ÜBER. l\'amour co-operar año2000 São',
        'ÁRBOL ÉTER ÍNDICE ÓRBITA ÚLTIMO ÇA ÂME ÊTRE ÎLE ÔTER ÛBER ÀLA ÈRE ÌSOLA ÒPERA ÙNA',
        'ÄRGER ËL ÏLE ÖL ÆON ÅSA ÝES ÃO ÕES ØRE ŒUVRE ŠKODA ŽELEZ ŸVES ÐÞ',
        '#P 2', 'abc#def constitucionalmente dieciséisletras diecisieteletrasx',
        'a á ab anillo año anual zorro ç ß * ** __ _x_ 12 007',
        'dios dios dios',
        '#P 3', 'camion camión nino niño canción canciones cancion',
        'tab\tsep;sep:sep\\sep/sep¿sep?sep¡sep!sep«sep»sep€sep\x81sep',
        '##P doble almohadilla', '#P 5', 'dios en el cinco')
  + 'Y la última palabra final')

# No marker: every word in paragraph 0.  No word at all: empty index files.
w('sin-marcas.txt', lines('Solo texto, sin marcas.', 'Dos líneas.'))
w('sin-palabras.txt', b'#\r\n-- ; ,\r\n#\r\n')
# Lines ended by line feeds only: the title windows run over the following lines.
w('solo-lf.txt', b'#L Libro\n#C Uno\n#P 1\n\\TEMA\ntexto uno\n#P 2\ntexto dos\n')
# The text ends on a "#".
w('fin-almohadilla.txt', b'#P uno\r\nfin#')
# A "#P" line of 78 bytes: the character after its line feed lies past the 80-byte window.
w('ventana.txt', lines('#L L', '#P ' + 'v' * 75, '\\TEMA: UNO', 'texto', '#P corto', 'texto'))

# More topic lines: a "#" line that is no marker (counted by the topic pass only), a
# lower-case "#p" line, a topic line with blanks before its "\", a second colon, subjects
# whose order depends on the collation, a "#P" at the end of the file, Windows-1252
# letters that change case outside Latin-1.
w('temas2.txt', lines(
    '#L Libro',
    '#P 1', '\\FE: ACTO: EXTRA', 'uno',
    '# nota que no es marca',
    '#P 2', '\\ÁNGEL\\ZAPATO\\Ñ\\_X\\2024\\ángel: ámbito', 'dos',
    '#p minúscula', '\\NO', 'tres',
    '#P 3', '   \\BLANCOS: DELANTE', 'cuatro',
    '#P 4', '\\œuvre: ÿ\\µ: straße', 'cinco',
    '#P 5', '\t\\TABULADOR', 'seis',
    '#P 6', '', '#P 7', '\\DESPUÉS: DE BLANCO', 'siete',
    '#P 8', '\\'))

w('vacias.txt', lines('#L Libro', '#P 1', '\\', '#P 2', '\\  :  X'))

w('fin-marca.txt', b'#L Libro\r\n#P uno\r\ntexto\r\n#P final sin fin de l\xednea')

w('orden.txt', lines(
    '#P 1', 'cancion canción cancíon canciones constitucionalmente constitucionalmentes',
    '#P 2', 'constitucionalmenteX ß æ ç z zz ý ÿ €uro Šk\x81x',
    '#P €uro Šk\x81x Ÿ'))

# Many words that fold to the same key: the lookup's scan window of ±5 records and the
# choice of the first listed word get exercised on every prefix.
azar = random.Random(7)
letras = ['a', 'á', 'à', 'â', 'ä', 'n', 'ñ', 'o', 'ó', 'ö']
vistas = []
for _ in range(600):
    vistas.append(''.join(azar.choice(letras) for _ in range(azar.randint(1, 5))))
filas = []
for k in range(0, len(vistas), 20):
    filas += ['#P %d' % (k // 20 + 1), ' '.join(vistas[k:k + 20])]
w('plegado.txt', lines(*filas))
