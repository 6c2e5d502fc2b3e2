#!/usr/bin/env python3
"""End-to-end check of the plot demo.

Runs eplot-demo into temporary folders (once plain, once with --wide-name and --compress) and
checks its outputs with tools of its own: a W2D reader for the ASCII and the binary stream forms
written here from the format's opcode tables, Python's zlib with the toolkit's preset
dictionary for compressed runs, ElementTree and xmllint for the object definition. It compares
them with the drawing as it is built (which entity carries which node, where its graphics start)
and with the tool's own read-back traces.

Usage: check_demo.py --tool PATH/eplot-demo --source REPOSITORY [--module-folder FOLDER]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The reader beside this script is imported from the source tree, which the check leaves as it is.
sys.dont_write_bytecode = True
import w2d_reader  # noqa: E402

# Sheet A1's object nodes in stream order: (number, name carried, first point of the entity's
# first drawable in DWF units, the string of the entity's text or None). The drawing maps 1
# drawing unit to 100 DWF units. A name is carried only by a number's first use; 0 is the saved
# node put back for an entity without one.
SHEET_A1_NODES = [
    (1, 'Door D1', (500, 0), None),               # polyline P1, the first entity of door B1 at (5, 0)
    (4, 'Room 101', (1000, 1000), 'Room 101'),    # text T2 at (10, 10)
    (5, 'Column C1', (2000, 1000), None),         # circle C1 centred at (20, 10)
    (0, None, (2500, 500), None),                 # hatch H1 from (25, 5)
    (6, 'Window W1', (3000, 0), None),            # pane WP of the multiple insert's first column at (30, 0)
    (6, None, (3300, 0), None),                   # the second column, 3 units on
    (8, 'Desk 1', (1200, 1400), 'Desk'),          # text T3 inside the nested desk B2 at (12, 14)
    (9, 'Notes', (200, 1700), 'General notes'),   # multiline text MT1 at (2, 17)
    (0, None, (0, 2000), None),                   # line L2 from (0, 20)
]
# Every text of the demo is one drawing unit high: 100 DWF units, the height of the font in
# force at each text.
TEXT_HEIGHT = 100
# The font in force before a stream carries one.
DEFAULT_FONT_HEIGHT = 1000
WIDE_NOTES_NAME = 'Notizen \u00dc'

# The object definition: the property sets in the order nodes adopted them, and each node with
# property sets (the others get no Object) with its set references.
PROPERTY_SET_IDS = ['Door', 'Common', 'Room', 'Window']
OBJECT_REFS = {'1': 'Door Common ', '4': 'Room ', '6': 'Window Common ', '8': 'Common '}
GENERATED_ID = re.compile(r'[A-Za-z0-9+/_-]{22}')

# What the tool seeds the registry with and the module prints at each sheet's begin.
UNSAVED_MESSAGE = 'The drawing has changes that are not saved.'
SHEET_COUNT = 2
USER_EXTENSIONS_KEY = 'HKEY_CURRENT_USER\\Software\\Draftix\\R22\\Zembrax\\Hyperlink Extensions'
# The dump writes a string value as text only when it is UTF-16LE ending in exactly one
# terminator, so this line also pins the value's 32 bytes.
DWF_EXTENSION_VALUE = '  ".dwf" REG_SZ "%1?namedview=%2"'

# Set from the command line: the tool, the repository, its expected outputs and xmllint (None
# when it is not installed).
TOOL = SOURCE = EXPECTED = XMLLINT = None

COUNTER_NAMES = ['openObjects', 'outBuffers', 'reactorIterators', 'hyperlinkCollections', 'summaryInfos',
                 'tableIterators', 'optionValues', 'openRegistryKeys', 'loadedResourceLibraries',
                 'badDelBuffers', 'badCloses']


class Checks:
    def __init__(self):
        self.failures = []
        self.context = ''

    def expect(self, condition, what):
        if not condition:
            self.failures.append(f'{self.context}: {what}')
        return condition

    def equal(self, found, expected, what):
        return self.expect(found == expected, f'{what}: {difference(found, expected)}')


def difference(found, expected):
    """The two values, or for long sequences the first place where they part."""
    if len(repr(expected)) + len(repr(found)) < 400 or not hasattr(found, '__len__') or not hasattr(expected, '__len__'):
        return f'expected {expected!r}, found {found!r}'
    at = next((i for i, (a, b) in enumerate(zip(found, expected)) if a != b), min(len(found), len(expected)))
    start = max(0, at - 3)
    return (f'they part at item {at} (of {len(expected)} expected, {len(found)} found): '
            f'expected {expected[start:at + 3]!r}, found {found[start:at + 3]!r}')


def resource_strings(path):
    """The strings of a resource library in its text form (id TAB text, escapes \\\\ \\n \\r \\t)."""
    escapes = {'\\': '\\', 'n': '\n', 'r': '\r', 't': '\t'}
    strings = {}
    with open(path, encoding='utf-8') as source:
        for line in source.read().split('\n'):
            line = line.rstrip('\r')
            if not line or line.startswith('#'):
                continue
            number, text = line.split('\t', 1)
            strings[int(number)] = re.sub(r'\\(.)', lambda m: escapes[m.group(1)], text)
    return strings


def run_tool(tool, folder, flags):
    result = subprocess.run([tool, '--out', folder] + flags, capture_output=True, timeout=120)
    return result.returncode, result.stdout.decode('utf-8', 'replace'), result.stderr.decode('utf-8', 'replace')


def read(folder, name):
    with open(os.path.join(folder, name), 'rb') as f:
        return f.read()


def expected_nodes(wide_name):
    rows = []
    for number, name, point, text in SHEET_A1_NODES:
        if wide_name and name == 'Notes':
            name = WIDE_NOTES_NAME
        rows.append((number, name, point, text))
    return rows


def trace_events(trace_text):
    """The nodes and drawable first points of the tool's trace, in the reader's terms."""
    events = []
    lines = trace_text.split('\n')
    for line in lines:
        node = re.fullmatch(r'node (-?\d+)(?: "(.*)")?', line)
        first = re.search(r' first (-?\d+),(-?\d+)', line)
        if node:
            events.append(('node', int(node.group(1)), node.group(2)))
        elif first:
            events.append(('draw', (int(first.group(1)), int(first.group(2)))))
            text = re.fullmatch(r'text first (-?\d+),(-?\d+) "(.*)"', line)
            if text:
                events.append(('text', (int(text.group(1)), int(text.group(2))), text.group(3)))
    return events, [line for line in lines if line][-1:] == ['end']


def check_texts(checks, stream, expected):
    """After each node of a text, the next text is the entity's string at its insertion point,
    drawn in a font of the entity's height."""
    height = DEFAULT_FONT_HEIGHT
    heights = {}
    for index, event in enumerate(stream):
        if event[0] == 'font' and event[1] is not None:
            height = event[1]
        heights[index] = height
    node_indexes = [index for index, event in enumerate(stream) if event[0] == 'node']
    for ordinal, (index, row) in enumerate(zip(node_indexes, expected)):
        if row[3] is None:
            continue
        at = next((i for i in range(index + 1, len(stream)) if stream[i][0] in ('text', 'node')), None)
        found = stream[at] if at is not None else None
        checks.equal(found, ('text', row[2], row[3]), f'the text after node #{ordinal + 1} ({row[0]})')
        if at is not None:
            checks.equal(heights[at], TEXT_HEIGHT, f'the font height at the text after node #{ordinal + 1}')


def check_streams(checks, folder, wide_name, compressed):
    expected = expected_nodes(wide_name)
    checks.context = 'A1.w2d'
    ascii_stream = w2d_reader.read_ascii(read(folder, 'A1.w2d'))
    nodes = [(e[1], e[2]) for e in ascii_stream if e[0] == 'node']
    checks.equal(nodes, [(n, name) for n, name, _, _ in expected], 'object nodes in stream order')
    # Each node opcode comes right before its entity's graphics: the next drawable is the
    # entity's own, recognised by where it starts.
    node_indexes = [index for index, event in enumerate(ascii_stream) if event[0] == 'node']
    for ordinal, (index, row) in enumerate(zip(node_indexes, expected)):
        following = next((e[1] for e in ascii_stream[index + 1:] if e[0] == 'draw'), None)
        checks.equal(following, row[2], f'first point of the drawable after node #{ordinal + 1} ({row[0]})')

    check_texts(checks, ascii_stream, expected)

    checks.context = 'A1.trace.txt'
    ascii_trace, ended = trace_events(read(folder, 'A1.trace.txt').decode('utf-8'))
    checks.expect(ended, 'the trace does not end with "end"')
    checks.equal(ascii_trace, [e for e in ascii_stream if e[0] in ('node', 'draw', 'text')], 'trace against the stream')

    checks.context = 'A1.bin.trace.txt'
    checks.equal(read(folder, 'A1.bin.trace.txt'), read(folder, 'A1.trace.txt'), 'binary trace against the ASCII trace')

    checks.context = 'A1.bin.w2d'
    binary = read(folder, 'A1.bin.w2d')
    if compressed:
        checks.expect(binary.startswith(b'(W2D V06.01){\0\0\0\0\x11\x00'), 'the stream is not one zlib run')
    with open(os.path.join(SOURCE, 'w2d', 'compress', 'dictionary', 'w2d_dictionary.bin'), 'rb') as f:
        dictionary = f.read()
    binary_stream, forms = w2d_reader.read_binary(binary, dictionary)
    checks.equal([e for e in binary_stream if e[0] in ('node', 'draw', 'text', 'font')],
                 [e for e in ascii_stream if e[0] in ('node', 'draw', 'text', 'font')],
                 'binary stream against the ASCII stream')
    check_texts(checks, binary_stream, expected)
    checks.equal(forms, w2d_reader.expected_binary_forms([(n, name) for n, name, _, _ in expected]),
                 'binary node forms')
    return ({e[1] for e in ascii_stream if e[0] == 'node'}, {e[1] for e in binary_stream if e[0] == 'node'})


def check_object_definition(checks, folder, stream_nodes, whole_file):
    checks.context = 'A1.objdef.xml'
    raw = read(folder, 'A1.objdef.xml')
    checks.expect(not raw.startswith(b'<?xml'), 'the document has a declaration')
    checks.expect(re.search(rb'>\s+<', raw) is None and raw == raw.strip(), 'white space between elements')
    if XMLLINT:
        lint = subprocess.run([XMLLINT, '--noout', os.path.join(folder, 'A1.objdef.xml')], capture_output=True)
        checks.equal(lint.returncode, 0, 'xmllint --noout: ' + lint.stderr.decode('utf-8', 'replace'))
    root_tag = re.match(rb'<[^>]*>', raw)
    checks.expect(root_tag and b' xmlns:demo="urn:example:eplot-demo"' in root_tag.group(0),
                  'the root declares xmlns:demo="urn:example:eplot-demo"')
    root = ET.fromstring(raw)
    checks.equal(root.tag, 'PageObjectDefinition', 'root')
    checks.equal([child.tag for child in root],
                 ['Properties'] * len(PROPERTY_SET_IDS) + ['Objects', 'Instances'], 'root children')
    checks.equal([p.get('id') for p in root.findall('Properties')], PROPERTY_SET_IDS, 'root Properties ids')
    door = root.find('Properties[@id="Door"]/Property[@name="Fire Rating"]')
    checks.expect(door is not None and door.get('{urn:example:eplot-demo}source') == 'door-schedule',
                  'the door schedule attribute demo:source')

    objects = root.findall('Objects/Object')
    object_ids = [o.get('id') for o in objects]
    checks.equal(object_ids, sorted(OBJECT_REFS, key=int), 'Object ids in ascending order')
    generated = []
    for obj in objects:
        sets = obj.findall('Properties')
        if not checks.equal(len(sets), 1, f'Properties of Object {obj.get("id")}'):
            continue
        generated.append(sets[0].get('id', ''))
        checks.expect(GENERATED_ID.fullmatch(generated[-1]), f'Object {obj.get("id")}: id {generated[-1]!r}')
        checks.equal(sets[0].get('refs'), OBJECT_REFS.get(obj.get('id')), f'Object {obj.get("id")} refs')
    instances = root.findall('Instances/Instance')
    for instance in instances:
        generated.append(instance.get('id', ''))
        checks.expect(GENERATED_ID.fullmatch(generated[-1]), f'Instance id {generated[-1]!r}')
        checks.expect(instance.get('object') == instance.get('nodes') and instance.get('object') in object_ids,
                      f'Instance object {instance.get("object")!r} nodes {instance.get("nodes")!r}')
    checks.equal(sorted(i.get('object') for i in instances), sorted(object_ids), 'one Instance per Object')
    checks.equal(len(set(generated)), len(generated), 'generated ids are distinct')
    for name, numbers in zip(('A1.w2d', 'A1.bin.w2d'), stream_nodes):
        for number in sorted({int(i) for i in object_ids} | {int(i.get('nodes')) for i in instances}):
            checks.expect(number in numbers, f'node {number} of the object definition is not in {name}')
    if whole_file:
        with open(os.path.join(EXPECTED, 'A1.objdef.xml'), 'rb') as f:
            checks.equal(GENERATED_ID_ATTRIBUTE.sub(b'id="@ID@"', raw), f.read().strip(), 'the whole document')

    checks.context = 'A1.objdef.pretty.xml'
    pretty = read(folder, 'A1.objdef.pretty.xml')
    checks.equal(canonical(ET.fromstring(pretty)), canonical(root), 'the indented copy as a document')
    checks.expect(pretty.count(b'\n') > 10, 'the copy is indented')

    checks.context = 'Model.objdef.xml'
    checks.equal(read(folder, 'Model.objdef.xml'), b'<PageObjectDefinition/>', 'the empty root')


GENERATED_ID_ATTRIBUTE = re.compile(rb'id="[A-Za-z0-9+/_-]{22}"')


def canonical(element, depth=0):
    """The document as one line per element: depth, name, attributes in name order, text."""
    lines = [f'{depth} {element.tag} {sorted(element.attrib.items())} {(element.text or "").strip()!r}']
    for child in element:
        lines += canonical(child, depth + 1)
    return lines


def check_host_outputs(checks, folder, strings):
    checks.context = 'transcript.txt'
    transcript = read(folder, 'transcript.txt').decode('utf-8')
    checks.equal(transcript, strings[1025] + (UNSAVED_MESSAGE + '\r\n') * SHEET_COUNT,
                 'the command\'s message as stored, then the unsaved-drawing message at each sheet')

    checks.context = 'registry.txt'
    lines = read(folder, 'registry.txt').decode('utf-8').split('\n')
    user = lines.index(USER_EXTENSIONS_KEY) if USER_EXTENSIONS_KEY in lines else -1
    checks.expect(user >= 0 and DWF_EXTENSION_VALUE in lines[user + 1:user + 2],
                  f'{DWF_EXTENSION_VALUE.strip()} under {USER_EXTENSIONS_KEY}')
    machine = lines[:lines.index('HKEY_CURRENT_USER')] if 'HKEY_CURRENT_USER' in lines else lines
    checks.expect(not any('".dwf"' in line for line in machine), 'the machine hive took a write')

    checks.context = 'counters.txt'
    counters = dict(line.split(' ', 1) for line in read(folder, 'counters.txt').decode('utf-8').split('\n') if line)
    checks.equal(sorted(counters), sorted(COUNTER_NAMES), 'counter names')
    checks.equal({k: v for k, v in counters.items() if v != '0'}, {}, 'counters that are not zero')


def check_run(flags, strings):
    checks = Checks()
    checks.context = 'eplot-demo ' + ' '.join(flags)
    folder = tempfile.mkdtemp(prefix='eplot-demo-')
    try:
        status, out, err = run_tool(TOOL, folder, flags)
        checks.equal(status, 0, 'exit status (stderr: ' + err.strip() + ')')
        checks.equal(err, '', 'stderr')
        checks.expect('host counters all zero' in out, 'the summary reports the counters: ' + out)
        if status != 0:
            return checks.failures
        plain = not flags
        stream_nodes = check_streams(checks, folder, '--wide-name' in flags, '--compress' in flags)
        check_object_definition(checks, folder, stream_nodes, plain)
        check_host_outputs(checks, folder, strings)
        if plain:
            for name in ('A1.trace.txt', 'A1.endsheet.xml'):
                checks.context = name
                with open(os.path.join(EXPECTED, name), 'rb') as f:
                    checks.equal(read(folder, name), f.read(), 'the whole file')
    finally:
        if checks.failures:
            print(f'outputs kept in {folder}')
        else:
            shutil.rmtree(folder, ignore_errors=True)
    return checks.failures


def check_failing_runs():
    """A run that cannot do its work says why on stderr and fails."""
    checks = Checks()
    rows = [
        # flags, exit status, what stderr says
        (['--client', '/nonexistent/libnone.so'], 1, '/nonexistent/libnone.so does not load'),
        (['--binary'], 2, 'usage: eplot-demo'),
    ]
    for flags, expected_status, message in rows:
        checks.context = 'eplot-demo ' + ' '.join(flags)
        folder = tempfile.mkdtemp(prefix='eplot-demo-')
        try:
            status, _, err = run_tool(TOOL, folder, flags)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        checks.equal(status, expected_status, 'exit status')
        checks.expect(message in err, f'stderr {err!r} does not say {message!r}')
    return checks.failures


def main():
    global TOOL, SOURCE, EXPECTED, XMLLINT
    parser = argparse.ArgumentParser()
    parser.add_argument('--tool', required=True)
    parser.add_argument('--source', required=True)
    parser.add_argument('--module-folder', help='where the build put the module and its resource library')
    arguments = parser.parse_args()
    TOOL, SOURCE = arguments.tool, arguments.source
    EXPECTED = os.path.join(SOURCE, 'tests', 'e2e', 'expected')
    XMLLINT = shutil.which('xmllint')
    if not XMLLINT:
        print('xmllint is not installed: its checks are skipped')

    failures = []
    resources = os.path.join(SOURCE, 'extension', 'resources', 'ZembraxRes.txt')
    strings = resource_strings(resources)
    if arguments.module_folder:
        with open(resources, 'rb') as a, open(os.path.join(arguments.module_folder, 'ZembraxRes.dll'), 'rb') as b:
            if a.read() != b.read():
                failures.append('the resource library beside the module is not a copy of ' + resources)
    for flags in ([], ['--wide-name', '--compress']):
        failures += check_run(flags, strings)
    failures += check_failing_runs()
    for failure in failures:
        print('FAILED ' + failure)
    print('demo checks: ' + ('%d failed' % len(failures) if failures else 'all passed'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
