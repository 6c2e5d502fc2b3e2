# Whole packages for the package reader's end-to-end test and the package fuzz target's seeds,
# called by make_packages.py: a DWF 6 package (Info-ZIP) and a DWFx package (Python's zipfile)
# with every kind of document a package carries, each once plain and once protected by the
# password "secret" (the DWF 6 zip enciphered by zip -P; the DWFx package's "-p" resources
# raw-deflated and enciphered by the traditional zip cipher, without the 12-byte header).
#
# Every document is written from the published layouts, not from what the toolkit writes:
#   manifest            Manifest (Interfaces, Properties, Contents, Sections with Source and Toc)
#   global descriptor   Global (Properties, a bookmark tree four levels deep)
#   ePlot descriptor    Page (Paper, Properties, Resources: a GraphicResource with properties,
#                       coordinate systems and relationships, an ImageResource, the object
#                       definition, a content definition, a content presentation)
#   object definition   PageObjectDefinition (property sets, objects, instances)
#   content             Content (Classes, Entities, Objects with a child object)
#   section content     SectionContent (Instances of the content's objects)
#   presentations       ContentPresentation (a presentation with two views and a node tree), once
#                       for the section and once for the package
#
# Beside each package, <package>.json holds the model of what it holds, taken back out of the
# documents with ElementTree: the manifest's sections and resources, each descriptor's
# attributes, properties, resources (attributes, properties, coordinate systems, relationships),
# paper and bookmark tree, the object definitions, contents and section contents, the
# presentations, and the SHA-256 of every part as stored and of every resource as read.
import hashlib
import io
import json
import os
import struct
import xml.etree.ElementTree as ET
import zipfile
import zlib

PASSWORD = 'secret'
DECLARATION = '<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\n'


def _escape(text):
    return (text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;'))


def _element(name, attributes, children=None):
    text = '<' + name + ''.join(' %s="%s"' % (key, _escape(value)) for key, value in attributes)
    return text + ('/>' if children is None else '>' + ''.join(children) + '</' + name.split(' ')[0] + '>')


def _png(width, height):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\0' + bytes((x * 40 + y * 16) & 0xff for x in range(width)) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


W2D = (b'(W2D V06.00)(Viewport sheet)(Layer 1 Walls)(Color 255,0,0,255)'
       + b''.join(b'(Node %d door-%d)' % (i, i) for i in range(1, 40)) + b'(EndOfDWF)')

OBJECT_DEFINITION = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<PageObjectDefinition xmlns:plan="urn:example:whole-package" version="1.25">'
    '<Properties id="Door"><Property name="Fire Rating" value="30 min" category="Door" type="string"'
    ' plan:source="schedule"/><Property name="Width" value="0.9" category="Door" type="float" units="m"/>'
    '</Properties>'
    '<Properties id="Common" refs="Door "><Property name="Department" value="Facilities &amp; Estates"'
    ' category="General"/></Properties>'
    '<Objects><Object id="1" children="2 "><Properties id="P1" refs="Door Common "><Property name="Tag"'
    ' value="D-101" category="Door"/></Properties></Object><Object id="2"><Properties id="P2" refs="Common "/>'
    '</Object></Objects>'
    '<Instances><Instance id="I1" object="1" nodes="1" children="I2 "/><Instance id="I2" object="2" nodes="2">'
    '<Properties id="P3"><Property name="Swing" value="left" category="Door"/></Properties></Instance>'
    '</Instances></PageObjectDefinition>').encode()

CONTENT = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<dwf:Content xmlns:dwf="DWF-Content:1.0" version="1.0">\n'
    ' <dwf:Classes><dwf:Class id="K1"/><dwf:Class id="K2" classRefs="K1"/></dwf:Classes>\n'
    ' <dwf:Entities><dwf:Entity id="E1" classRefs="K2"/><dwf:Entity id="E2" classRefs="K1 K2"/></dwf:Entities>\n'
    ' <dwf:Objects>\n'
    '  <dwf:Object id="O1" entityRef="E1"><dwf:Object id="O1a" entityRef="E2"/></dwf:Object>\n'
    '  <dwf:Object id="O2" entityRef="E2"/>\n'
    ' </dwf:Objects>\n'
    '</dwf:Content>\n').encode()

SECTION_CONTENT = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<dwf:SectionContent xmlns:dwf="DWF-ContentResource:1.0" version="1.0"><dwf:Instances>'
    '<dwf:Instance id="SI1" renderableRef="O1" node="3"/>'
    '<dwf:Instance id="SI2" renderableRef="O1a" node="4" transparent="true" geometricVariation="2"/>'
    '<dwf:Instance id="SI3" renderableRef="O2" node="5" visible="false"/>'
    '</dwf:Instances></dwf:SectionContent>').encode()

PRESENTATIONS = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<ContentPresentation version="1.0"><Presentations><Presentation id="P1" label="T\u00fcren"><Views>'
    '<View id="V1" label="By floor" setId="Door"><PropertyReferences><PropertyReference id="R1" name="Fire Rating"'
    ' category="Door" label="Rating"/><PropertyReference id="R2" name="Width" category="Door"/></PropertyReferences>'
    '<Nodes><Node id="N1" label="Floor 1"><Nodes><ReferenceNode id="N2" label="Door 101" contentElementRefs="O1"'
    ' resourceURI="resource=W2D1" uri="#D-101"/><Node id="N3" label="Stairs" hidden="true"/></Nodes></Node>'
    '<Node id="N4" label="Floor 2"/></Nodes></View>'
    '<View id="V2" label="Flat"/></Views></Presentation></Presentations></ContentPresentation>').encode()

# The package's own presentations, which the manifest names and the reader loads while it is
# still reading the manifest (so their part is read while the manifest's entry is open).
PACKAGE_PRESENTATIONS_PART = 'H7dXkT1bXkOmzK4eV2yJqA.presentations.xml'
PACKAGE_PRESENTATIONS = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<ContentPresentation version="1.0"><Presentations><Presentation id="PP1" label="Package views"><Views>'
    '<View id="PV1" label="Everything" schemaId="S-DOORS" hidden="true"><Nodes><ReferenceNode id="PN1" label="Door 102"'
    ' contentElementRefs="O2 O1a" resourceURI="section=S1&amp;resource=W2D1"/></Nodes></View>'
    '</Views></Presentation></Presentations></ContentPresentation>').encode()


def _documents(base, eplot_type, global_type, protected, renamed=None):
    """The parts of a whole package under the folder base, as (name, plain bytes, enciphered); renamed
    gives some parts other names."""
    suffix = '-p' if protected else ''
    href = lambda name: base + (renamed or {}).get(name, name)
    resources = [
        # role, mime, name, bytes, enciphered in a protected DWFx package
        ('descriptor', 'text/xml', 'S1/descriptor.xml', None, False),
        ('2d streaming graphics', 'application/x-w2d', 'S1/graphics.w2d', W2D, True),
        ('thumbnail', 'image/png', 'S1/thumbnail.png', _png(8, 6), True),
        ('object definition', 'text/xml', 'S1/objdef.xml', OBJECT_DEFINITION, True),
        ('content definition', 'text/xml', 'S1/sc.xml', SECTION_CONTENT, True),
        ('content presentation', 'text/xml', 'S1/presentations.xml', PRESENTATIONS, True),
    ]
    mime = {name: m + (suffix if enciphered else '') for _, m, name, _, enciphered in resources}

    toc = ''.join(_element('dwf:Resource', [('role', role), ('mime', mime[name]), ('href', href(name))])
                  for role, _, name, _, _ in resources)
    manifest = DECLARATION + _element('dwf:Manifest xmlns:dwf="DWF-Manifest:6.0"', [('version', '6.0'), ('objectId', 'M-WHOLE')], [
        _element('dwf:Interfaces', [], [_element('dwf:Interface', [
            ('objectId', '715941D4-1AC2-4545-8185-BC40E053B551'), ('name', 'ePlot'), ('href', 'ePlot')])]),
        _element('dwf:Properties', [], [
            _element('dwf:Property', [('name', 'Author'), ('value', 'Package tests'), ('category', 'Package')]),
            _element('dwf:Property', [('name', 'Created'), ('value', '2026-12-29'), ('category', 'Package'),
                                      ('type', 'date')])]),
        _element('dwf:Contents', [], [_element('dwf:Content', [('href', href('C1.content.xml')), ('contentId', 'C1'),
                                                               ('mime', 'text/xml')])]),
        _element('dwf:Presentations', [('href', href(PACKAGE_PRESENTATIONS_PART))]),
        _element('dwf:Sections', [], [
            _element('dwf:Section', [('type', global_type), ('name', 'G'), ('title', 'Globals')], [
                _element('dwf:Source', [('provider', 'make_packages.py'), ('href', 'whole'), ('objectId', 'SRC-G')]),
                _element('dwf:Toc', [], [_element('dwf:Resource', [('role', 'descriptor'), ('mime', 'text/xml'),
                                                                   ('href', href('global/descriptor.xml'))])])]),
            _element('dwf:Section', [('type', eplot_type), ('name', 'S1'), ('title', 'Sheet 1')], [
                _element('dwf:Source', [('provider', 'make_packages.py'), ('href', 'whole#S1'), ('objectId', 'SRC-S1')]),
                _element('dwf:Toc', [], [toc])])])])

    bookmark = lambda name, target, *children: _element('ePlot:Bookmark', [('name', name), ('href', target)],
                                                        list(children) if children else None)
    global_descriptor = DECLARATION + _element(
        'ePlot:Global xmlns:ePlot="DWF-ePlot:1.2"', [('version', '1.2'), ('objectId', 'GLOBAL-1'), ('name', 'Globals')], [
            '\n ', _element('ePlot:Properties', [], [
                _element('ePlot:Property', [('name', 'Project'), ('value', 'Whole package'), ('category', 'General')]),
                _element('ePlot:Property', [('name', 'Revision'), ('value', '3'), ('category', 'General'),
                                            ('type', 'int')])]),
            '\n ', _element('ePlot:Bookmark', [], [
                bookmark('Sheets', '',
                         bookmark('Sheet 1', 'S1',
                                  bookmark('D\u00e9tail A', 'S1#A', bookmark('Note', 'S1#A.1')),
                                  bookmark('Detail B', 'S1#B'))),
                bookmark('Index', '#index')]), '\n'])

    resource_element = {
        'S1/graphics.w2d': lambda attributes: _element('ePlot:GraphicResource', attributes + [
            ('author', 'Package tests'), ('description', 'Floor plan'), ('creationTime', '2026-01-02T03:04:05Z'),
            ('modificationTime', '2026-12-29T08:00:00Z'), ('orientation', 'alwaysInSync'), ('zOrder', '2'),
            ('clip', '0 0 841 594'), ('extents', '-1.5 0 841 594.25'), ('transform', '1 0 0 0 0 1 0 0 0 0 1 0 5 6 0 1'),
            ('effectiveResolution', '300')], [
            _element('ePlot:Properties', [], [_element('ePlot:Property', [('name', 'Layers'), ('value', '4'),
                                                                          ('category', 'Graphics')])]),
            _element('ePlot:CoordinateSystems', [], [
                _element('ePlot:CoordinateSystem', [('type', 'published'), ('originX', '10'), ('originY', '20'),
                                                    ('originZ', '0'), ('rotation', '1 0 0 0 1 0 0 0 1'),
                                                    ('name', 'Model'), ('id', 'CS1')], [
                    _element('ePlot:Properties', [], [_element('ePlot:Property', [('name', 'Units'), ('value', 'mm'),
                                                                                  ('category', 'Measure')])])]),
                _element('ePlot:CoordinateSystem', [('type', 'markedup'), ('originX', '-5.5'), ('originY', '2.25'),
                                                    ('originZ', '1'), ('rotation', '0 -1 0 1 0 0 0 0 1'),
                                                    ('name', 'Markup'), ('id', 'CS2')])]),
            _element('ePlot:Relationships', [], [
                _element('ePlot:Relationship', [('objectId', 'IMG1'), ('type', 'thumbnail')]),
                _element('ePlot:Relationship', [('objectId', 'OD1'), ('type', 'object definition')])])]),
        'S1/thumbnail.png': lambda attributes: _element('ePlot:ImageResource', attributes + [
            ('extents', '0 0 8 6'), ('scanned', 'true'), ('scannedResolution', '200'), ('colorDepth', '24'),
            ('originalExtents', '0 0 64 48')]),
        'S1/objdef.xml': lambda attributes: _element('ePlot:Resource', attributes),
        'S1/sc.xml': lambda attributes: _element('ePlot:ContentResource', attributes + [('contentIds', 'C1')]),
        'S1/presentations.xml': lambda attributes: _element('ePlot:ContentPresentationResource', attributes),
    }
    object_ids = {'S1/graphics.w2d': 'W2D1', 'S1/thumbnail.png': 'IMG1', 'S1/objdef.xml': 'OD1',
                  'S1/sc.xml': 'SC1', 'S1/presentations.xml': 'CP1'}
    titles = {'S1/graphics.w2d': 'Plan \u5e73\u9762\u56f3', 'S1/thumbnail.png': 'Preview'}
    listed = []
    for role, _, name, _, _ in resources[1:]:
        attributes = [('role', role), ('mime', mime[name]), ('href', href(name)), ('title', titles.get(name, '')),
                      ('objectId', object_ids[name])]
        if name == 'S1/thumbnail.png':
            attributes.append(('parentObjectId', 'W2D1'))
        listed.append('\n  ' + resource_element[name](attributes))
    eplot_descriptor = DECLARATION + _element(
        'ePlot:Page xmlns:ePlot="DWF-ePlot:1.2"', [('version', '1.2'), ('objectId', 'PAGE-S1'), ('name', 'Sheet one'),
                                                   ('plotOrder', '1.5'), ('color', '255 128 0')], [
            '\n ', _element('ePlot:Paper', [('units', 'mm'), ('width', '841'), ('height', '594'),
                                            ('color', '250 250 240'), ('clip', '10 10 831 584.5')]),
            '\n ', _element('ePlot:Properties', [], [
                _element('ePlot:Property', [('name', '_Label'), ('value', 'A1'), ('category', 'hidden')]),
                _element('ePlot:Property', [('name', 'Scale'), ('value', '1:100'), ('category', 'Plot')]),
                _element('ePlot:Property', [('name', 'Drawn by'), ('value', 'R&D <plans>, Zo\u00eb \u2713 \U0001f6aa'), ('category', 'Plot'),
                                            ('units', 'person')])]),
            '\n ', _element('ePlot:Resources', [], listed + ['\n ']), '\n'])

    parts = [('manifest.xml', manifest.encode(), False), ('global/descriptor.xml', global_descriptor.encode(), False),
             ('S1/descriptor.xml', eplot_descriptor.encode(), False), ('C1.content.xml', CONTENT, False),
             (PACKAGE_PRESENTATIONS_PART, PACKAGE_PRESENTATIONS, False)]
    parts += [(name, data, protected and enciphered) for _, _, name, data, enciphered in resources[1:]]
    return [(href(name), data, enciphered) for name, data, enciphered in parts]


# Python's zipfile marks names outside ASCII as UTF-8 (flag bit 11) whatever the locale, which
# Info-ZIP does only under a UTF-8 locale; so only the DWFx packages hold such a name.
DWFX_NAMES = {'S1/thumbnail.png': 'S1/vorschau-\u00fc\u2713.png'}


# ------------------------------------------------------------------------------------------
# The model, from the stored documents.
def _local(tag):
    return tag.split('}')[-1]


def _children(element, name):
    return [child for child in element if _local(child.tag) == name]


def _properties(element):
    """The Property elements of the element's Properties children, as attribute maps."""
    return [dict(p.attrib) for ps in _children(element, 'Properties') for p in _children(ps, 'Property')]


def _namespaces(data):
    found = {}
    for _, (prefix, uri) in ET.iterparse(io.BytesIO(data), events=('start-ns',)):
        found[uri] = prefix
    return found


def _bookmarks(element):
    return [{'attributes': dict(child.attrib), 'children': _bookmarks(child)} for child in _children(element, 'Bookmark')]


def _descriptor_model(data):
    root = ET.fromstring(data)
    model = {'root': _local(root.tag), 'attributes': dict(root.attrib), 'properties': _properties(root),
             'paper': None, 'resources': [], 'bookmarks': None}
    for child in root:
        name = _local(child.tag)
        if name == 'Paper':
            model['paper'] = dict(child.attrib)
        elif name == 'Bookmark':
            model['bookmarks'] = _bookmarks(child)
        elif name == 'Resources':
            for resource in child:
                systems = [{'attributes': dict(cs.attrib), 'properties': _properties(cs)}
                           for group in _children(resource, 'CoordinateSystems')
                           for cs in _children(group, 'CoordinateSystem')]
                relationships = [dict(r.attrib) for group in _children(resource, 'Relationships')
                                 for r in _children(group, 'Relationship')]
                model['resources'].append({'element': _local(resource.tag), 'attributes': dict(resource.attrib),
                                           'properties': _properties(resource), 'coordinateSystems': systems,
                                           'relationships': relationships})
    return model


def _object_definition_model(data):
    root = ET.fromstring(data)
    owned = lambda e: [{'id': ps.get('id', ''), 'refs': ps.get('refs', '').split(),
                        'properties': [dict(p.attrib) for p in _children(ps, 'Property')]}
                       for ps in _children(e, 'Properties')]
    return {'root': _local(root.tag), 'attributes': dict(root.attrib), 'namespaces': _namespaces(data),
            'propertySets': owned(root),
            'objects': [dict(o.attrib, propertySets=owned(o)) for group in _children(root, 'Objects')
                        for o in _children(group, 'Object')],
            'instances': [dict(i.attrib, propertySets=owned(i)) for group in _children(root, 'Instances')
                          for i in _children(group, 'Instance')]}


def _content_model(data):
    root = ET.fromstring(data)
    objects = []

    def walk(element, parent):
        for o in _children(element, 'Object'):
            objects.append(dict(o.attrib, parent=parent, children=[c.get('id') for c in _children(o, 'Object')]))
            walk(o, o.get('id'))
    for group in _children(root, 'Objects'):
        walk(group, None)
    collection = lambda group, member: [dict(e.attrib) for g in _children(root, group) for e in _children(g, member)]
    return {'attributes': dict(root.attrib), 'classes': collection('Classes', 'Class'),
            'entities': collection('Entities', 'Entity'), 'objects': objects}


def _presentations_model(data):
    root = ET.fromstring(data)

    def nodes(element):
        return [{'element': _local(n.tag), 'attributes': dict(n.attrib),
                 'children': [c for group in _children(n, 'Nodes') for c in nodes(group)]}
                for n in element if _local(n.tag) in ('Node', 'ReferenceNode')]
    return {'attributes': dict(root.attrib), 'presentations': [
        {'attributes': dict(p.attrib), 'views': [
            {'attributes': dict(v.attrib),
             'propertyReferences': [dict(r.attrib) for g in _children(v, 'PropertyReferences')
                                    for r in _children(g, 'PropertyReference')],
             'nodes': [n for g in _children(v, 'Nodes') for n in nodes(g)]}
            for views in _children(p, 'Views') for v in _children(views, 'View')]}
        for ps in _children(root, 'Presentations') for p in _children(ps, 'Presentation')]}


def _model(package, manifest_name, stored, plain, password):
    sha = lambda data: hashlib.sha256(data).hexdigest()
    manifest = ET.fromstring(plain[manifest_name])
    model = {'package': package, 'password': password, 'manifestPart': manifest_name,
             'manifest': {'attributes': dict(manifest.attrib),
                          'interfaces': [dict(i.attrib) for g in _children(manifest, 'Interfaces')
                                         for i in _children(g, 'Interface')],
                          'properties': _properties(manifest),
                          'contents': [dict(c.attrib) for g in _children(manifest, 'Contents')
                                       for c in _children(g, 'Content')],
                          'sections': []},
             'descriptors': {}, 'objectDefinitions': {}, 'contents': {}, 'sectionContents': {}, 'presentations': {},
             'parts': {name: sha(data) for name, data in stored.items()}, 'resources': {}}
    for group in _children(manifest, 'Sections'):
        for section in _children(group, 'Section'):
            resources = [dict(r.attrib) for toc in _children(section, 'Toc') for r in _children(toc, 'Resource')]
            model['manifest']['sections'].append({'attributes': dict(section.attrib),
                                                  'source': [dict(s.attrib) for s in _children(section, 'Source')],
                                                  'resources': resources})
            for resource in resources:
                href, role = resource['href'], resource['role']
                data = plain[href]
                model['resources'][href] = sha(data)
                if role == 'descriptor':
                    model['descriptors'][section.get('name')] = _descriptor_model(data)
                elif role == 'object definition':
                    model['objectDefinitions'][href] = _object_definition_model(data)
                elif role == 'content definition':
                    model['sectionContents'][href] = {'instances': [
                        dict(i.attrib) for g in _children(ET.fromstring(data), 'Instances')
                        for i in _children(g, 'Instance')]}
                elif role == 'content presentation':
                    model['presentations'][href] = _presentations_model(data)
    for presentations in _children(manifest, 'Presentations'):
        model['presentations'][presentations.get('href')] = _presentations_model(plain[presentations.get('href')])
    for content in model['manifest']['contents']:
        model['contents'][content['contentId']] = _content_model(plain[content['href']])
    return model


def _write_model(package, model):
    with open(package + '.json', 'w') as f:
        json.dump(model, f, indent=1, sort_keys=True)


def make(eplot_type, global_type, header, zip_tool, encipher, raw_deflate, relationships, sequence,
         dwfx_properties, relationship_base):
    # DWF 6: the parts as files, zipped by Info-ZIP behind the 12-byte header; -P enciphers
    # every entry with the password, which the zip reader checks and deciphers.
    for package, options in (('whole.dwf', ()), ('whole_protected.dwf', ('-P', PASSWORD))):
        parts = _documents('', eplot_type, global_type, False)
        folder = os.path.join('src', package.replace('.', '_'))
        for name, data, _ in parts:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
        archive = package + '.inner'
        if os.path.exists(archive):
            os.remove(archive)
        zip_tool(archive, [name for name, _, _ in parts], *options, cwd=folder)
        with open(package, 'wb') as f:
            f.write(header + open(archive, 'rb').read())
        password = PASSWORD if options else ''
        with zipfile.ZipFile(package) as z:
            stored = {name: z.read(name, pwd=password.encode() or None) for name in z.namelist()}
        plain = {name: data for name, data, _ in parts}
        assert stored == plain, package
        _write_model(package, _model(package, 'manifest.xml', stored, plain, password))

    # DWFx: the same documents under the document's folder, with the OPC parts that lead to the
    # manifest; the protected package enciphers the "-p" resources and says so in its properties.
    base = 'dwf/documents/D1/'
    for package, protected in (('whole.dwfx', False), ('whole_protected.dwfx', True)):
        parts = _documents(base, eplot_type, global_type, protected, DWFX_NAMES)
        properties = [('DWFFormatVersion', '7.25'), ('SourceProductName', 'make_packages.py')]
        if protected:
            properties.append(('_PasswordEncryptedDocument', 'true'))
        opc = [
            ('[Content_Types].xml', (
                '<?xml version="1.0" encoding="utf-8" ?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
                'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
                'relationships+xml"/><Default Extension="xml" ContentType="text/xml"/><Default Extension="w2d"'
                ' ContentType="application/x-w2d"/><Default Extension="png" ContentType="image/png"/><Default'
                ' Extension="dwfseq" ContentType="application/vnd.ms-package.dwfx-sequence+xml"/></Types>').encode()),
            ('_rels/.rels', relationships([('/DWFDocumentSequence.dwfseq', relationship_base + 'documentsequence')])),
            ('DWFDocumentSequence.dwfseq', sequence(['/' + base + 'manifest.xml'])),
            (base + '_rels/manifest.xml.rels', relationships([('properties.xml', relationship_base + 'dwfproperties')])),
            (base + 'properties.xml', dwfx_properties(properties)),
        ]
        stored = dict(opc)
        plain = dict(opc)
        for name, data, enciphered in parts:
            stored[name] = encipher(raw_deflate(data), PASSWORD.encode()) if enciphered else data
            plain[name] = data
        with zipfile.ZipFile(package, 'w', zipfile.ZIP_DEFLATED) as z:
            for name, data in stored.items():
                z.writestr(name, data)
        _write_model(package, _model(package, base + 'manifest.xml', stored, plain, PASSWORD if protected else ''))
