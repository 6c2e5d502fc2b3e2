"""A small W2D reader for the demo's streams, independent of the toolkit's own reader.

It knows the objects the stand-in driver writes (lines, polylines, polygons, circles, ellipses
and arcs, texts and the fonts before them, fill switches, object nodes, the header and the end),
in the ASCII and the binary form, and the zlib runs of compressed streams. Each stream becomes a
list of events:
  ('node', number, name or None)   an object node; the name only where the opcode carries one
  ('draw', (x, y))                 a drawable, by its first point in absolute DWF units (a text
                                   by its insertion point, followed by its 'text' event)
  ('text', (x, y), string)         a text's insertion point and string
  ('font', height or None)         a font, with its height when it carries one
  ('fill', on)                     a fill switch
Anything else in a stream is an error, so that a stray byte cannot pass unnoticed.
"""
import re
import struct
import zlib

# Only the first 11,476 bytes of the toolkit's preset dictionary prime its zlib runs.
ZLIB_DICTIONARY_BYTES = 11476
ZLIB_RUN_MARKER = b'{\0\0\0\0\x11\x00'
WHITE_SPACE = b' \t\r\n'


class StreamError(Exception):
    pass


def _node_name(text, binary):
    """The name of a "(Node n name)" opcode: bare, single-quoted, double-quoted hexadecimal
    UTF-16 (ASCII streams) or a sized UTF-16 block (binary streams)."""
    if not text:
        return None
    if text[:1] == b"'" and text[-1:] == b"'":
        return text[1:-1].decode('utf-8')
    if text[:1] == b'"' and text[-1:] == b'"':
        digits = text[1:-1].decode('ascii')
        if len(digits) % 4:
            raise StreamError(f'wide name {digits!r} is not whole units')
        return bytes.fromhex(digits).decode('utf-16-be')
    if binary and text[:1] == b'{' and text[-1:] == b'}':
        (count,) = struct.unpack_from('<i', text, 1)
        if 5 + 2 * count + 1 != len(text):
            raise StreamError(f'wide name block of {count} units in {len(text)} bytes')
        return text[5:5 + 2 * count].decode('utf-16-le')
    return text.decode('utf-8')


def _quoted(text):
    """A single-quoted token's text: a backslash takes the next byte as it is."""
    return re.sub(rb'\\(.)', rb'\1', text[1:-1], flags=re.S).decode('utf-8')


def _string(text, binary):
    """A text's string: bare, single-quoted with backslash escapes, double-quoted hexadecimal
    UTF-16 (ASCII streams) or a sized UTF-16 block (binary streams)."""
    if text[:1] == b"'" and text[-1:] == b"'" and len(text) >= 2:
        return _quoted(text)
    return _node_name(text, binary) or ''


def _extended_ascii(data, position, binary):
    """The text between '(' at position and its ')', and the position after it. Quoted texts and,
    in binary streams, sized UTF-16 blocks are taken whole: their bytes may hold parentheses."""
    depth = 0
    quote = None
    i = position
    while i < len(data):
        c = data[i:i + 1]
        if quote:
            if c == b'\\' and quote == b"'":
                i += 1
            elif c == quote:
                quote = None
        elif c in (b"'", b'"'):
            quote = c
        elif binary and c == b'{':
            (count,) = struct.unpack_from('<i', data, i + 1)
            if count < 0 or i + 5 + 2 * count >= len(data) or data[i + 5 + 2 * count:i + 6 + 2 * count] != b'}':
                raise StreamError(f'malformed wide block at {i}')
            i += 5 + 2 * count
        elif c == b'(':
            depth += 1
        elif c == b')':
            depth -= 1
            if depth == 0:
                return data[position + 1:i], i + 1
        i += 1
    raise StreamError(f'"(" at {position} is not closed')


def _extended_event(content, position, binary):
    """The event of an extended ASCII opcode; None for the header, 'end' for the end."""
    if content.startswith(b'W2D V'):
        if position != 0:
            raise StreamError(f'a second header at {position}')
        return None
    if content == b'EndOfDWF':
        return 'end'
    node = re.fullmatch(rb'Node (-?\d+)(?: (.+))?', content, re.S)
    if node:
        return ('node', int(node.group(1)), _node_name(node.group(2), binary))
    if re.match(rb'Font[\s)(]|Font$', content):
        height = re.search(rb'\(Height (-?\d+)\)', content)
        return ('font', int(height.group(1)) if height else None)
    text = re.fullmatch(rb'Text (-?\d+),(-?\d+) (.*?)((?: \((?:Overscore|Underscore|Bounds|CharPos) .*)?)',
                        content, re.S)
    if text:
        return ('text', (int(text.group(1)), int(text.group(2))), _string(text.group(3), binary))
    raise StreamError(f'unexpected extended object {content[:30]!r} at {position}')


def _finish(data, position, events):
    if data[position:].strip(WHITE_SPACE):
        raise StreamError(f'bytes after the end at {position}')
    return events


ASCII_POINT = re.compile(rb'\s*(-?\d+),(-?\d+)')
ASCII_INTEGER = re.compile(rb'\s*(-?\d+)')


def read_ascii(data):
    events = []
    position = 0

    def take(pattern):
        nonlocal position
        match = pattern.match(data, position)
        if not match:
            raise StreamError(f'operand expected at {position}')
        position = match.end()
        return tuple(int(g) for g in match.groups())

    while position < len(data):
        c = data[position:position + 1]
        if c in (b' ', b'\t', b'\r', b'\n'):
            position += 1
        elif c == b'(':
            start = position
            content, position = _extended_ascii(data, position, False)
            event = _extended_event(content, start, False)
            if event == 'end':
                return _finish(data, position, events)
            if event and event[0] == 'text':
                events.append(('draw', event[1]))
            if event:
                events.append(event)
        elif c == b'L':
            position += 1
            first = take(ASCII_POINT)
            take(ASCII_POINT)
            events.append(('draw', first))
        elif c == b'P':
            position += 1
            (count,) = take(ASCII_INTEGER)
            if count < 1:
                raise StreamError(f'point count {count} at {position}')
            points = [take(ASCII_POINT) for _ in range(count)]
            events.append(('draw', points[0]))
        elif c == b'R':
            position += 1
            centre = take(ASCII_POINT)
            take(ASCII_INTEGER)
            events.append(('draw', centre))
        elif c == b'E':
            position += 1
            centre = take(ASCII_POINT)
            take(ASCII_POINT)
            events.append(('draw', centre))
        elif c in (b'F', b'f'):
            position += 1
            events.append(('fill', c == b'F'))
        else:
            raise StreamError(f'unknown ASCII opcode {c!r} at {position}')
    raise StreamError('the stream has no end')


def read_binary(data, dictionary):
    """The events of a binary stream and the forms its object nodes took:
    ('named', n, name), ('0E',), ('n', difference) or ('N', n)."""
    events = []
    forms = []
    base = (0, 0)
    node = None
    position = 0

    def take(layout):
        nonlocal position
        size = struct.calcsize(layout)
        if position + size > len(data):
            raise StreamError(f'operands cut short at {position}')
        values = struct.unpack_from(layout, data, position)
        position += size
        return values

    def relative_points(count, layout):
        nonlocal base
        points = []
        for _ in range(count):
            dx, dy = take(layout)
            base = (base[0] + dx, base[1] + dy)
            points.append(base)
        return points

    def packed_count():
        (count,) = take('<B')
        if count == 0:
            (extended,) = take('<H')
            count = extended + 256
        return count

    def centre(dx, dy):
        nonlocal base
        base = (base[0] + dx, base[1] + dy)
        events.append(('draw', base))

    def string():
        """A quoted token with backslash escapes, or a sized block of UTF-16 units."""
        nonlocal position
        if data[position:position + 1] == b'{':
            (count,) = take('<xi')
            units = data[position:position + 2 * count]
            if count < 0 or data[position + 2 * count:position + 2 * count + 1] != b'}':
                raise StreamError(f'malformed wide string at {position}')
            position += 2 * count + 1
            return units.decode('utf-16-le')
        if data[position:position + 1] != b"'":
            raise StreamError(f'quoted string expected at {position}')
        end = position + 1
        while end < len(data) and data[end:end + 1] != b"'":
            end += 2 if data[end:end + 1] == b'\\' else 1
        if end >= len(data):
            raise StreamError(f'string at {position} is not closed')
        text = _quoted(data[position:end + 1])
        position = end + 1
        return text

    def position_list():
        return [packed_count() - 1 for _ in range(packed_count() - 1)]

    def font():
        # The options whose mask bits are set, lowest bit first.
        (mask,) = take('<H')
        height = None
        for bit, layout in enumerate((None, '<B', '<B', '<B', '<B', '<i', '<H', '<H', '<H', '<H', '<i')):
            if not mask & (1 << bit):
                continue
            if layout is None:
                string()
            else:
                (value,) = take(layout)
                if bit == 5:
                    height = value
        events.append(('font', height))

    def text(with_options):
        nonlocal base
        dx, dy = take('<ii')
        base = (base[0] + dx, base[1] + dy)
        at = base
        content = string()
        if with_options:
            position_list()
            position_list()
            # The bounds: four points, each a delta from the one before.
            for _ in range(4):
                bx, by = take('<ii')
                base = (base[0] + bx, base[1] + by)
            position_list()
        events.append(('draw', at))
        events.append(('text', at, content))

    def set_node(number, form):
        nonlocal node
        node = number
        forms.append(form)
        events.append(('node', number, form[2] if form[0] == 'named' else None))

    while position < len(data):
        opcode = data[position]
        start = position
        position += 1
        if opcode in WHITE_SPACE:
            continue
        if opcode == ord('('):
            content, position = _extended_ascii(data, start, True)
            event = _extended_event(content, start, True)
            if event == 'end':
                return _finish(data, position, events), forms
            if event and event[0] == 'node':
                set_node(event[1], ('named', event[1], event[2]))
            elif event and event[0] == 'text':
                events.append(('draw', event[1]))
                events.append(event)
            elif event:
                events.append(event)
        elif opcode == ord('{'):
            if data[start:start + len(ZLIB_RUN_MARKER)] != ZLIB_RUN_MARKER:
                raise StreamError(f'unknown "{{" block at {start}')
            inflater = zlib.decompressobj(zdict=dictionary[:ZLIB_DICTIONARY_BYTES])
            contents = inflater.decompress(data[start + len(ZLIB_RUN_MARKER):])
            rest = inflater.unused_data
            if not inflater.eof or rest[:1] != b'}':
                raise StreamError(f'the zlib run at {start} does not end with "}}"')
            # The run's contents continue the stream where the run stood.
            data = data[:start] + contents + rest[1:]
            position = start
        elif opcode == 0x0C:
            events.append(('draw', relative_points(2, '<hh')[0]))
        elif opcode == ord('l'):
            events.append(('draw', relative_points(2, '<ii')[0]))
        elif opcode == 0x10:
            events.append(('draw', relative_points(packed_count(), '<hh')[0]))
        elif opcode == ord('p'):
            events.append(('draw', relative_points(packed_count(), '<ii')[0]))
        elif opcode == 0x12:
            dx, dy, _radius = take('<hhH')
            centre(dx, dy)
        elif opcode == ord('r'):
            dx, dy, _radius = take('<iii')
            centre(dx, dy)
        elif opcode == ord('e'):
            dx, dy = take('<ii')
            take('<iiHHH')
            centre(dx, dy)
        elif opcode == 0x92:
            dx, dy = take('<ii')
            take('<iHH')
            centre(dx, dy)
        elif opcode == ord('O'):
            base = take('<ii')
        elif opcode == 0x06:
            font()
        elif opcode == ord('x'):
            text(False)
        elif opcode == 0x18:
            text(True)
        elif opcode in (ord('F'), ord('f')):
            events.append(('fill', opcode == ord('F')))
        elif opcode == 0x0E:
            if node is None:
                raise StreamError(f'0x0E before any node at {start}')
            set_node(node + 1, ('0E',))
        elif opcode == ord('n'):
            if node is None:
                raise StreamError(f'"n" before any node at {start}')
            (difference,) = take('<h')
            set_node(node + difference, ('n', difference))
        elif opcode == ord('N'):
            (number,) = take('<i')
            set_node(number, ('N', number))
        else:
            raise StreamError(f'unknown binary opcode 0x{opcode:02X} at {start}')
    raise StreamError('the stream has no end')


def expected_binary_forms(nodes):
    """The forms a binary stream gives the (number, name) sequence: a name's use is the ASCII
    form; otherwise, from the number written before, 0x0E for one more, 'n' with a difference of
    at most 32,767, 'N' with the number when there is none before or it was negative."""
    forms = []
    previous = None
    for number, name in nodes:
        if name is not None:
            forms.append(('named', number, name))
        elif previous is not None and previous >= 0 and number - previous == 1:
            forms.append(('0E',))
        elif previous is not None and previous >= 0 and abs(number - previous) <= 32767:
            forms.append(('n', number - previous))
        else:
            forms.append(('N', number))
        previous = number
    return forms
