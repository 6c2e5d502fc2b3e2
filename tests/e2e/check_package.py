#!/usr/bin/env python3
"""The plot demo's output read as a package.

Runs eplot-demo into a temporary folder, packs sheet A1's binary W2D stream and its object
definition into a DWF 6 package (the "(DWF V06.00)" header, then an Info-ZIP archive) with a
manifest and an ePlot descriptor written here from the package layouts, and has
e2e-package-check read the package back through the toolkit's package reader and compare it
with the files and with the demo's trace of the stream; then again with the manifest and the
descriptor that the toolkit's own serializeXML writes (e2e-package-check --write).

Usage: check_package.py --tool PATH/eplot-demo --check PATH/e2e-package-check
"""
import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SHEET = 'A1'


def section_type(source):
    import re
    text = open(os.path.join(source, 'dwf', 'package', 'XML.h')).read()
    return re.search(r'#define DWF_XML_SECTION_TYPE\(tail\) u"([^"]+)" tail', text).group(1) + '.dwf.ePlot'


def manifest(eplot):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\n'
            '<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0" objectId="M1">'
            '<dwf:Interfaces><dwf:Interface name="ePlot" href="ePlot"'
            ' objectId="715941D4-1AC2-4545-8185-BC40E053B551"/></dwf:Interfaces>'
            '<dwf:Sections><dwf:Section type="%s" name="%s" title="Sheet %s" objectId="S1"><dwf:Toc>'
            '<dwf:Resource role="descriptor" mime="text/xml" href="%s/descriptor.xml"/>'
            '<dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="%s/%s.w2d"/>'
            '<dwf:Resource role="object definition" mime="text/xml" href="%s/objdef.xml"/>'
            '</dwf:Toc></dwf:Section></dwf:Sections></dwf:Manifest>'
            % (eplot, SHEET, SHEET, SHEET, SHEET, SHEET, SHEET)).encode()


def descriptor(w2d_size, objdef_size):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\n'
            '<ePlot:Page xmlns:ePlot="DWF-ePlot:1.2" version="1.2" name="%s" objectId="S1" plotOrder="1"'
            ' color="255 255 255">'
            '<ePlot:Paper units="mm" width="841" height="594" color="255 255 255"/>'
            '<ePlot:Resources>'
            '<ePlot:GraphicResource role="2d streaming graphics" mime="application/x-w2d" href="%s/%s.w2d"'
            ' title="%s" size="%d" objectId="G1" zOrder="0" extents="0 0 4000 2500"/>'
            '<ePlot:Resource role="object definition" mime="text/xml" href="%s/objdef.xml" title="" size="%d"'
            ' objectId="O1"/>'
            '</ePlot:Resources></ePlot:Page>'
            % (SHEET, SHEET, SHEET, SHEET, w2d_size, SHEET, objdef_size)).encode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tool', required=True)
    parser.add_argument('--check', required=True)
    parser.add_argument('--source', required=True)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix='eplot-package-') as folder:
        outputs = os.path.join(folder, 'out')
        result = subprocess.run([arguments.tool, '--out', outputs], capture_output=True, timeout=120)
        if result.returncode != 0:
            print('eplot-demo failed: ' + result.stderr.decode('utf-8', 'replace'))
            return 1
        w2d = open(os.path.join(outputs, SHEET + '.bin.w2d'), 'rb').read()
        objdef = open(os.path.join(outputs, SHEET + '.objdef.xml'), 'rb').read()
        parts = {'manifest.xml': manifest(section_type(arguments.source)),
                 SHEET + '/descriptor.xml': descriptor(len(w2d), len(objdef)),
                 SHEET + '/' + SHEET + '.w2d': w2d, SHEET + '/objdef.xml': objdef}
        status = check(arguments.check, folder, 'layouts', parts, outputs)
        # Once more with the manifest and descriptor that the toolkit's own serializeXML writes;
        # the parts go where they name them.
        toolkit = os.path.join(folder, 'toolkit')
        os.makedirs(toolkit)
        written = subprocess.run([arguments.check, '--write', toolkit], capture_output=True, timeout=120)
        if written.returncode != 0:
            print('e2e-package-check --write failed: ' + written.stdout.decode() + written.stderr.decode())
            return 1
        manifest_bytes = open(os.path.join(toolkit, 'manifest.xml'), 'rb').read()
        descriptor_bytes = open(os.path.join(toolkit, 'descriptor.xml'), 'rb').read()
        hrefs = {}
        for element in list(ET.fromstring(manifest_bytes).iter()) + list(ET.fromstring(descriptor_bytes).iter()):
            if element.get('role') and element.get('href'):
                hrefs[element.get('role')] = element.get('href')
        parts = {'manifest.xml': manifest_bytes, hrefs['descriptor']: descriptor_bytes,
                 hrefs['2d streaming graphics']: w2d, hrefs['object definition']: objdef}
        return status | check(arguments.check, folder, 'toolkit', parts, outputs)


def check(checker, folder, kind, parts, outputs):
    """Packs the parts with Info-ZIP and has the checker read the package."""
    source = os.path.join(folder, kind + '-src')
    for name, data in parts.items():
        path = os.path.join(source, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
    archive = os.path.join(folder, kind + '.zip')
    subprocess.run(['zip', '-q', '-X', archive] + list(parts), cwd=source, check=True)
    package = os.path.join(folder, kind + '.dwf')
    with open(package, 'wb') as f:
        f.write(b'(DWF V06.00)' + open(archive, 'rb').read())
    result = subprocess.run([checker, package, os.path.join(outputs, SHEET + '.objdef.xml'),
                             os.path.join(outputs, SHEET + '.bin.w2d'),
                             os.path.join(outputs, SHEET + '.bin.trace.txt')],
                            capture_output=True, timeout=120)
    sys.stdout.write(result.stdout.decode('utf-8', 'replace') + result.stderr.decode('utf-8', 'replace'))
    print('package checks (%s): %s' % (kind, 'failed' if result.returncode else 'all passed'))
    return result.returncode


if __name__ == '__main__':
    sys.exit(main())
