#!/usr/bin/env python3
# Makes the package fixtures of the package reader's tests and the seeds of its fuzz target:
#   python3 make_packages.py <repository root> <output folder>
# DWF 6 packages come from Info-ZIP zip (plain, adjusted with zip -A, enciphered with -P, and
# the "mixed" archive whose first entry is plain), DWFx and hostile packages from Python's
# zipfile and struct. DWFx names stand on the project's own schema host, read from its headers,
# so that the fixtures follow the constants the reader compares with.
import os
import re
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib

root, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
os.chdir(out)


def constant(header, pattern):
    text = open(os.path.join(root, header)).read()
    return re.search(pattern, text).group(1)


HOST = constant('dwf/package/XML.h', r'#define DWF_XML_SCHEMA_HOST "([^"]+)"')
EPLOT = constant('dwf/package/XML.h', r'#define DWF_XML_SECTION_TYPE\(tail\) u"([^"]+)" tail') + '.dwf.ePlot'
XPS = constant('dwf/opc/Vocabulary.h', r'X\(XPSSchemaNamespacePrefix, "([^"]+)"\)')
REL = HOST + '/dwfx/2007/relationships/'
DWFX_NS = HOST + '/dwfx/2006/11'
OPC_REL_NS = 'http://schemas.openxmlformats.org/package/2006/relationships'

# ------------------------------------------------------------------------------------------
# The traditional zip cipher, as DWFx resources use it: keys from the password alone, no
# 12-byte header. Checked first against an Info-ZIP -P entry.
T = [0] * 256
for n in range(256):
    c = n
    for _ in range(8):
        c = (0xEDB88320 ^ (c >> 1)) if c & 1 else c >> 1
    T[n] = c


def _update(k, b):
    k[0] = T[(k[0] ^ b) & 0xff] ^ (k[0] >> 8)
    k[1] = ((k[1] + (k[0] & 0xff)) * 134775813 + 1) & 0xffffffff
    k[2] = T[(k[2] ^ (k[1] >> 24)) & 0xff] ^ (k[2] >> 8)


def _keys(password):
    k = [0x12345678, 0x23456789, 0x34567890]
    for b in password:
        _update(k, b)
    return k


def _stream_byte(k):
    t = (k[2] | 2) & 0xffff
    return ((t * (t ^ 1)) >> 8) & 0xff


def encipher(data, password):
    k, result = _keys(password), bytearray()
    for p in data:
        result.append(p ^ _stream_byte(k))
        _update(k, p)
    return bytes(result)


def decipher(data, password):
    k, result = _keys(password), bytearray()
    for c in data:
        p = c ^ _stream_byte(k)
        _update(k, p)
        result.append(p)
    return bytes(result)


def raw_deflate(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def zip_tool(archive, names, *options, cwd='src'):
    subprocess.run(['zip', '-q', '-X', *options, os.path.abspath(archive), *names], cwd=cwd, check=True)


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


# ------------------------------------------------------------------------------------------
# The documents.
def manifest(sections):
    text = ('<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\n'
            '<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0" objectId="M1">'
            '<dwf:Interfaces><dwf:Interface name="ePlot" href="ePlot"'
            ' objectId="715941D4-1AC2-4545-8185-BC40E053B551"/></dwf:Interfaces>'
            '<dwf:Properties><dwf:Property name="Author" value="Tests"/></dwf:Properties><dwf:Sections>')
    for name, resources in sections:
        text += ('<dwf:Section type="%s" name="%s" title="Sheet %s"><dwf:Toc>' % (EPLOT, name, name))
        for role, mime, href in resources:
            text += '<dwf:Resource role="%s" mime="%s" href="%s"/>' % (role, mime, href)
        text += '</dwf:Toc></dwf:Section>'
    return (text + '</dwf:Sections></dwf:Manifest>').encode()


OBJDEF = b'<?xml version="1.0"?><dwf:PageObjectDefinition xmlns:dwf="DWF-ObjectDefinition:1.0" version="1.0"/>'
DESCRIPTOR = b'<?xml version="1.0"?><ePlot:Page xmlns:ePlot="DWF-ePlot:1.2" version="1.2" name="A"/>'
DWF6_MANIFEST = manifest([('S1', [('descriptor', 'text/xml', 'S1/descriptor.xml'),
                                  ('object definition', 'text/xml', 'S1/objdef.xml')])])


def relationships(entries):
    text = '<?xml version="1.0" encoding="utf-8" ?><Relationships xmlns="%s">' % OPC_REL_NS
    for i, entry in enumerate(entries):
        target, kind = entry[0], entry[1]
        mode = ' TargetMode="External"' if len(entry) > 2 and entry[2] else ''
        text += '<Relationship Target="%s"%s Id="R%d" Type="%s"/>' % (target, mode, i, kind)
    return (text + '</Relationships>').encode()


def sequence(references):
    text = '<?xml version="1.0" encoding="utf-8" ?><DWFDocumentSequence xmlns="%s">' % DWFX_NS
    for source in references:
        text += '<ManifestReference Source="%s"/>' % source
    return (text + '</DWFDocumentSequence>').encode()


def dwfx_properties(values):
    text = '<?xml version="1.0" encoding="utf-8" ?><DWFProperties>'
    for name, value in values:
        text += '<Property name="%s" value="%s"/>' % (name, value)
    return (text + '</DWFProperties>').encode()


MANIFEST_PART = 'dwf/documents/D1/manifest.xml'


def dwfx(name, properties=(('DWFFormatVersion', '7.25'),), extra=(), manifest_bytes=None, manifest_rels=True,
         properties_target='properties.xml', properties_external=False, write_properties=True, sequence_references=('/' + MANIFEST_PART,),
         package_rels=None, omit=(), stored=()):
    parts = {
        '_rels/.rels': package_rels if package_rels is not None
        else relationships([('/DWFDocumentSequence.dwfseq', REL + 'documentsequence')]),
        'DWFDocumentSequence.dwfseq': sequence(sequence_references),
        MANIFEST_PART: manifest_bytes if manifest_bytes is not None else manifest(
            [('S1', [('descriptor', 'text/xml', 'dwf/documents/D1/S1/descriptor.xml'),
                     ('object definition', 'text/xml', 'dwf/documents/D1/S1/objdef.xml')])]),
        'dwf/documents/D1/S1/descriptor.xml': DESCRIPTOR,
        'dwf/documents/D1/S1/objdef.xml': OBJDEF,
    }
    if manifest_rels:
        # A relative target: the manifest part's folder is its base.
        parts['dwf/documents/D1/_rels/manifest.xml.rels'] = relationships([(properties_target, REL + 'dwfproperties', properties_external)])
    if write_properties:
        parts['dwf/documents/D1/properties.xml'] = dwfx_properties(properties)
    parts.update(dict(extra))
    with zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED) as z:
        for part, data in parts.items():
            if part not in omit:
                z.writestr(part, data, zipfile.ZIP_STORED if part in stored else zipfile.ZIP_DEFLATED)


# ------------------------------------------------------------------------------------------
# DWF 6 packages and the header variants.
os.makedirs('src/S1', exist_ok=True)
write('src/manifest.xml', DWF6_MANIFEST)
write('src/S1/descriptor.xml', DESCRIPTOR)
write('src/S1/objdef.xml', OBJDEF)
write('src/first.txt', b'A plain first entry.\n')
HEADER = b'(DWF V06.00)'

zip_tool('inner.zip', ['manifest.xml', 'S1/descriptor.xml', 'S1/objdef.xml'])
write('dwf6.dwf', HEADER + open('inner.zip', 'rb').read())
write('dwf6_adjusted.dwf', open('dwf6.dwf', 'rb').read())
subprocess.run(['zip', '-q', '-A', 'dwf6_adjusted.dwf'], check=True)
zip_tool('protected.zip', ['manifest.xml', 'S1/descriptor.xml', 'S1/objdef.xml'], '-P', 'secret')
write('dwf6_protected.dwf', HEADER + open('protected.zip', 'rb').read())
zip_tool('mixed.zip', ['first.txt'])
zip_tool('mixed.zip', ['manifest.xml'], '-P', 'secret')
write('dwf6_mixed.dwf', HEADER + open('mixed.zip', 'rb').read())
zip_tool('plain.zip', ['first.txt'])
zip_tool('no_manifest.zip', ['first.txt'])
write('dwf6_no_manifest.dwf', HEADER + open('no_manifest.zip', 'rb').read())
inner = open('inner.zip', 'rb').read()
write('dwf6_truncated.dwf', HEADER + inner[:len(inner) // 2])
write('dwf6_not_zip.dwf', HEADER + b'no zip follows' * 4)
with zipfile.ZipFile('empty.zip', 'w'):
    pass
headers = {
    'w2d600.w2d': b'(W2D V06.00)', 'w2d500.w2d': b'(W2D V05.00)', 'dwf550.dwf': b'(DWF V05.50)',
    'dwf055.dwf': b'(DWF V00.55)', 'one_digit.dwf': b'(DWF V6.00))', 'lower_case.dwf': b'(dwf V06.00)',
}
for name, header in headers.items():
    write(name, header + b'(EndOfDWF)')
write('five.bin', b'(DWF ')

# The cipher is the one Info-ZIP writes: its -P entry deciphers (after the 12 header bytes).
with zipfile.ZipFile('protected.zip') as z:
    info = z.getinfo('manifest.xml')
raw = open('protected.zip', 'rb').read()
offset = info.header_offset
name_length, extra_length = struct.unpack('<HH', raw[offset + 26:offset + 30])
body = raw[offset + 30 + name_length + extra_length:offset + 30 + name_length + extra_length + info.compress_size]
assert zlib.decompress(decipher(body, b'secret')[12:], -15) == DWF6_MANIFEST

# ------------------------------------------------------------------------------------------
# DWFx packages.
dwfx('dwfx.dwfx')
dwfx('dwfx_v65.dwfx', properties=(('DWFFormatVersion', '6.5'),))
dwfx('dwfx_v803.dwfx', properties=(('DWFFormatVersion', '8.03'),))
dwfx('dwfx_no_version.dwfx', properties=(('DWFToolkitVersion', '7.7'),))
dwfx('dwfx_no_manifest_rels.dwfx', manifest_rels=False)
dwfx('dwfx_no_properties_part.dwfx', write_properties=False)
dwfx('dwfx_absolute_target.dwfx', properties_target='/dwf/documents/D1/properties.xml')
dwfx('dwfx_true.dwfx', properties=(('_PasswordEncryptedDocument', 'TRUE'), ('DWFFormatVersion', '7.0')))
dwfx('dwfx_no_reference.dwfx', sequence_references=())
dwfx('dwfx_no_sequence_part.dwfx', omit=('DWFDocumentSequence.dwfseq',))
dwfx('dwfx_no_manifest.dwfx', omit=(MANIFEST_PART,))
dwfx('dwfx_bad_manifest_path.dwfx', sequence_references=('manifest.xml',))
# Packages with OPC relationships but no DWFx document, as an XPS writer makes them.
with zipfile.ZipFile('opc_xps.zip', 'w') as z:
    z.writestr('_rels/.rels', relationships([('/FixedDocumentSequence.fdseq', XPS + '/2005/06/fixedrepresentation')]))
    z.writestr('FixedDocumentSequence.fdseq', b'<FixedDocumentSequence xmlns="%s/xps/2005/06"/>' % HOST.encode())

# A protected DWFx package: its resources are raw deflate, enciphered with the password "secret"
# (no 12-byte header); the "-p" MIME suffix marks them. The plain text has both "<" and "/>".
PROTECTED_MANIFEST = manifest([('S1', [('descriptor', 'text/xml', 'dwf/documents/D1/S1/descriptor.xml'),
                                       ('object definition', 'text/xml-p', 'dwf/documents/D1/S1/objdef.xml')])])
dwfx('dwfx_protected.dwfx', properties=(('_PasswordEncryptedDocument', 'true'),), manifest_bytes=PROTECTED_MANIFEST,
     extra=(('dwf/documents/D1/S1/objdef.xml', encipher(raw_deflate(OBJDEF), b'secret')),))

# A protected package whose section holds none of the XML roles: the enciphered W2D stream is
# what the password is tested on.
W2D = b'(W2D V06.00)' + b'(Node 1 a)' * 200 + b'(EndOfDWF)'
PROTECTED_W2D_MANIFEST = manifest([('S1', [('2d streaming graphics', 'application/x-w2d-p',
                                            'dwf/documents/D1/S1/graphics.w2d')])])
dwfx('dwfx_protected_w2d.dwfx', properties=(('_PasswordEncryptedDocument', 'true'),),
     manifest_bytes=PROTECTED_W2D_MANIFEST,
     extra=(('dwf/documents/D1/S1/graphics.w2d', encipher(raw_deflate(W2D), b'secret')),))

# Signature parts.
ORIGIN_RELS = 'package/services/digital-signature/_rels/origin.psdsor.rels'
ORIGIN = 'package/services/digital-signature/origin.psdsor'
SIG_TYPE = 'http://schemas.openxmlformats.org/package/2006/relationships/digital-signature/signature'


def signed(name, origin_rels, signature=None, signature_name='package/services/digital-signature/xml-signature/s.psdsxs'):
    extra = [(ORIGIN, b'')]
    if origin_rels is not None:
        extra.append((ORIGIN_RELS, origin_rels))
    if signature is not None:
        extra.append((signature_name, signature))
    dwfx(name, extra=extra)


SIGNATURE_REL = relationships([('xml-signature/s.psdsxs', SIG_TYPE)])
signed('sig_clean.dwfx', SIGNATURE_REL, b'<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"/>')
signed('sig_xps.dwfx', SIGNATURE_REL, b'<Signature xmlns:x="' + XPS.encode() + b'/2005/06"/>')
signed('sig_no_relationships.dwfx', relationships([]))
signed('sig_missing_target.dwfx', SIGNATURE_REL)
signed('sig_no_origin_relationships.dwfx', None)
# The namespace prefix straddles the 64 KB pieces in which the part is searched.
split = 65536 - len(XPS) // 2
signed('sig_xps_large.dwfx', SIGNATURE_REL, b' ' * split + XPS.encode() + b' ' * 1000)
# An external target is never fetched, whatever it names.
signed('sig_external.dwfx', relationships([('file:///etc/passwd.psdsxs', SIG_TYPE, True)]))

# ------------------------------------------------------------------------------------------
# Hostile packages.
# Declared sizes past the limits: a manifest entry whose central record claims 3 GB, and a
# deflate bomb (8 MB of zeros in a few KB, a ratio near 1000).
with zipfile.ZipFile('bomb_ratio.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('manifest.xml', b'\0' * (8 << 20))
write('dwf6_bomb_ratio.dwf', HEADER + open('bomb_ratio.zip', 'rb').read())
with zipfile.ZipFile('plain_manifest.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('manifest.xml', DWF6_MANIFEST)
data = bytearray(open('plain_manifest.zip', 'rb').read())
central = data.rfind(b'PK\x01\x02')
local = 0
struct.pack_into('<I', data, central + 24, 3 << 30)  # the central record's uncompressed size
struct.pack_into('<I', data, local + 22, 3 << 30)  # and the local header's, so that both agree
write('dwf6_bomb_declared.dwf', HEADER + bytes(data))
# The end record gives a central directory larger than the file.
data = bytearray(open('plain_manifest.zip', 'rb').read())
end = data.rfind(b'PK\x05\x06')
struct.pack_into('<I', data, end + 12, 1 << 30)
write('dwf6_central_past_end.dwf', HEADER + bytes(data))
# Two entries that name one part once normalised.
for name, names in (('dwf6_duplicate_slash.dwf', ('manifest.xml', '/manifest.xml')),
                    ('dwf6_duplicate_backslash.dwf', ('manifest.xml', 'S1/objdef.xml', 'S1\\objdef.xml'))):
    with zipfile.ZipFile('duplicate.zip', 'w') as z:
        for entry in names:
            z.writestr(zipfile.ZipInfo(entry), DWF6_MANIFEST)
    write(name, HEADER + open('duplicate.zip', 'rb').read())
# Entry names that try to leave the archive.
with zipfile.ZipFile('names.zip', 'w') as z:
    z.writestr('manifest.xml', DWF6_MANIFEST)
    z.writestr(zipfile.ZipInfo('C:/evil.txt'), b'drive letter\n')
    z.writestr(zipfile.ZipInfo('../outside.txt'), b'outside\n')
write('dwf6_names.dwf', HEADER + open('names.zip', 'rb').read())
# DWFx documents with targets that try to leave the package, billion-laughs entities, an
# external entity and very deep nesting in "_rels/.rels".
dwfx('dwfx_escaping_target.dwfx',
     package_rels=relationships([('../../../../../etc/passwd', REL + 'documentsequence')]))
laughs = ('<?xml version="1.0"?><!DOCTYPE Relationships [<!ENTITY a0 "ha">'
          + ''.join('<!ENTITY a%d "&a%d;&a%d;&a%d;&a%d;&a%d;&a%d;&a%d;&a%d;&a%d;&a%d;">'
                    % ((i,) + (i - 1,) * 10) for i in range(1, 10))
          + ']><Relationships xmlns="%s">&a9;</Relationships>' % OPC_REL_NS)
# A properties relationship marked external is never followed, even where its target names a
# part of the package (whose format version, 7.25, would then show).
dwfx('dwfx_external_properties.dwfx', properties_target='/dwf/documents/D1/properties.xml', properties_external=True)
dwfx('dwfx_laughs_rels.dwfx', package_rels=laughs.encode())
laughs_manifest = laughs.replace('Relationships', 'dwf:Manifest').replace(
    'xmlns="%s"' % OPC_REL_NS, 'xmlns:dwf="DWF-Manifest:6.0" version="6.0"')
dwfx('dwfx_laughs_manifest.dwfx', manifest_bytes=laughs_manifest.encode())
planted = os.path.abspath('planted.rels')
write(planted, b'<Relationship Target="/DWFDocumentSequence.dwfseq" Type="' + (REL + 'documentsequence').encode() + b'"/>')
external = ('<?xml version="1.0"?><!DOCTYPE Relationships [<!ENTITY planted SYSTEM "file://%s">]>'
            '<Relationships xmlns="%s">&planted;</Relationships>' % (planted, OPC_REL_NS))
dwfx('dwfx_external_entity.dwfx', package_rels=external.encode())
depth = 1000000
deep = ('<Relationships xmlns="%s">' % OPC_REL_NS + '<a>' * depth + '</a>' * depth + '</Relationships>').encode()
# Stored, so that the nesting reaches the parsers instead of being refused for its ratio.
dwfx('dwfx_deep_rels.dwfx', package_rels=deep, stored=('_rels/.rels',))
deep_manifest = ('<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0">' + '<a>' * depth
                 + '</a>' * depth + '</dwf:Manifest>').encode()
dwfx('dwfx_deep_manifest.dwfx', manifest_bytes=deep_manifest, stored=(MANIFEST_PART,))

# ------------------------------------------------------------------------------------------
# Files from independent producers, where they are installed: an XPS document from
# Ghostscript, and a .docx, an .odt and a .doc from LibreOffice.
if shutil.which('gs'):
    write('page.ps', b'%!PS\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (DWF) show showpage\n')
    subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=xpswrite', '-sOutputFile=gs.xps',
                    'page.ps'], check=True)
# A DWF 6 package with a content: the manifest lists it, the ePlot descriptor a content
# definition resource whose section content document holds two of its objects' instances.
CONTENT_DOCUMENT = (b'<?xml version="1.0"?><dwf:Content xmlns:dwf="DWF-Content:1.0" version="1.0">'
                    b'<dwf:Entities><dwf:Entity id="E"/></dwf:Entities><dwf:Objects>'
                    b'<dwf:Object id="O1" entityRef="E"/><dwf:Object id="O2" entityRef="E"/></dwf:Objects>'
                    b'</dwf:Content>')
SECTION_CONTENT = (b'<?xml version="1.0"?><dwf:SectionContent xmlns:dwf="DWF-ContentResource:1.0" version="1.0">'
                   b'<dwf:Instances><dwf:Instance id="I1" renderableRef="O1" node="3"/>'
                   b'<dwf:Instance id="I2" renderableRef="O2" node="5" visible="false"/></dwf:Instances>'
                   b'</dwf:SectionContent>')
CONTENT_DESCRIPTOR = (b'<?xml version="1.0"?><ePlot:Page xmlns:ePlot="DWF-ePlot:1.2" version="1.2" name="A">'
                      b'<ePlot:Resources><ePlot:Resource role="content definition" mime="text/xml"'
                      b' href="S1/sc.xml" objectId="R1" contentIds="C"/></ePlot:Resources></ePlot:Page>')
text = DWF6_MANIFEST.decode().replace('</dwf:Sections>', '</dwf:Sections><dwf:Contents>'
                                      '<dwf:Content href="C.content.xml" contentId="C" mime="text/xml"/>'
                                      '</dwf:Contents>')
os.makedirs('src/content/S1', exist_ok=True)
write('src/content/manifest.xml', text.encode())
write('src/content/S1/descriptor.xml', CONTENT_DESCRIPTOR)
write('src/content/S1/objdef.xml', OBJDEF)
write('src/content/S1/sc.xml', SECTION_CONTENT)
write('src/content/C.content.xml', CONTENT_DOCUMENT)
zip_tool('content.zip', ['manifest.xml', 'S1/descriptor.xml', 'S1/objdef.xml', 'S1/sc.xml', 'C.content.xml'],
         cwd='src/content')
write('dwf6_content.dwf', HEADER + open('content.zip', 'rb').read())

if shutil.which('soffice'):
    write('doc.html', b'<html><head><title>Package</title></head><body><p>Text</p></body></html>')
    for target in ('docx:MS Word 2007 XML', 'odt', 'doc:MS Word 97'):
        subprocess.run(['soffice', '--headless', '--convert-to', target, '--outdir', '.', 'doc.html'], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# ------------------------------------------------------------------------------------------
# Whole packages: every kind of document a package carries, plain and protected, each with a
# JSON model of what it holds beside it (whole_packages.py).
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import whole_packages  # noqa: E402

whole_packages.make(EPLOT, EPLOT + 'Global', HEADER, zip_tool, encipher, raw_deflate, relationships, sequence,
                    dwfx_properties, REL)
