#!/usr/bin/env python3
"""Makes the W2D compression dictionary, once.

Both coders of compressed runs start from these 13,523 bytes, so that even a short run finds
matches for the opcodes and operands that W2D streams are made of. The bytes are fixed for good
once they have been used: every zlib run names the Adler-32 of the first 11,476 bytes, and LZ
offsets point into the whole dictionary, so a changed dictionary makes every stored run
unreadable. This script is kept as the record of how the bytes were made; it refuses to
overwrite a dictionary that differs from the one it makes.

Layout (the coders rely only on the sizes):
  [0, 65)          a run of extended-ASCII opcode names (left out by the LZ writer for old
                   target versions, so that run is only names);
  [65, 11476)      extended-ASCII objects with sample operands as an ASCII writer lays them
                   out, single-byte binary objects with small relative coordinates, and the two
                   default colour maps as extended-binary objects; zlib sees all of this, and
                   deflate finds the most recent bytes cheapest, so the commonest text is last;
  [11476, 13523)   decimal digits in which every three-digit string occurs (ASCII coordinates
                   and sizes), for the LZ coder, which sees the whole dictionary.

Usage: make_dictionary.py [--write]   (without --write it only checks the files in place)
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BIN_PATH = os.path.join(HERE, "w2d_dictionary.bin")
CPP_PATH = os.path.join(os.path.dirname(HERE), "Dictionary.cpp")

TOTAL = 13523
ZLIB_PART = 11476
NAME_RUN = 65

CRLF = b"\r\n"


def obj(text, indent=0):
    """An extended-ASCII object as an ASCII writer starts it: CR LF and the indentation."""
    return CRLF + b" " * indent + text


def name_run():
    names = [b"(W2D V06.01)", b"(Color ", b"(LineWeight ", b"(Font ", b"(Layer ",
             b"(Polyline ", b"(Fill ", b"(Node "]
    run = b"".join(names)
    # Exactly as long as the part the LZ writer leaves out for old targets.
    run = (run + b"(Viewport ")[:NAME_RUN]
    assert len(run) == NAME_RUN, len(run)
    return run


def ascii_objects():
    out = []
    put = out.append
    for header in (b"(W2D V06.01)", b"(W2D V06.00)", b"(DWF V05.50)", b"(DWF V04.20)",
                   b"(DWF V00.55)"):
        put(header)
    for key, value in ((b"Author", b"'Designer'"), (b"Creator", b"'Plot driver'"),
                       (b"Title", b"'Drawing1'"), (b"Subject", b"'Floor plan'"),
                       (b"Description", b"'Layout1'"), (b"Keywords", b"'plan elevation'"),
                       (b"Copyright", b"'All rights reserved'"),
                       (b"SourceFilename", b"'C:\\\\Drawings\\\\Drawing1.dwg'"),
                       (b"Comments", b"'Sheet 1 of 1'")):
        put(obj(b"(" + key + b" " + value + b")"))
    for key in (b"Created", b"Modified", b"SourceCreated", b"SourceModified"):
        put(obj(b"(" + key + b" 1171296000 'Mon Feb 12 16:00:00 2007' "
                b"'{5B3A0E2C-1D4F-4A8B-9C6E-7F0A1B2C3D4E}')"))
    put(obj(b"(CodePage 1252)"))
    put(obj(b"(Units '' ((1 0 0 0)\r\n\t\t(0 1 0 0)\r\n\t\t(0 0 1 0)\r\n\t\t(0 0 0 1)))"))
    put(obj(b"(Units 'mm' ((0.0001 0 0 0)(0 0.0001 0 0)(0 0 1 0)(0 0 0 1)))"))
    put(obj(b"(PlotInfo show 0 in 8.5 11 0.25 0.25 8.25 10.75 \r\n\t\t((1 0 0)\r\n\t\t"
            b"(0 1 0)\r\n\t\t(0 0 1)))"))
    put(obj(b"(PlotInfo show 90 mm 210 297 5 5 205 292 ((0 1 0)(-1 0 0)(2147483647 0 1)))"))
    put(obj(b"(View 0,0 2147483647,2147483647)"))
    put(obj(b"(View 'Model')"))
    put(obj(b"(NamedView 0,0 34000,22000 'Overall')"))
    put(obj(b"(Viewport 'Model' (Contour 1 4 0,0 34000,0 34000,22000 0,22000) "
            b"(Units '' ((1 0 0 0)(0 1 0 0)(0 0 1 0)(0 0 0 1))))"))
    put(obj(b"(Viewport '')"))
    put(obj(b"(Background 255,255,255,255)"))
    put(obj(b"(ContrastColor 0,0,0,255)"))
    put(obj(b"(PlotOptimized 1)"))
    put(obj(b"(InkedArea 0,0 34000,22000)"))
    put(obj(b"(LinesOverwrite 1)"))
    put(obj(b"(MergeControl opaque)"))
    put(obj(b"(MergeControl merge)"))
    put(obj(b"(MergeControl transparent)"))
    put(obj(b"(Projection normal)"))
    put(obj(b"(PenPattern 1 ()"))
    put(obj(b"(PenPat_Options 0 0 0 0)"))
    put(obj(b"(Alignment 'Align_Center')"))
    put(obj(b"(Orientation 'Always_In_Sync')"))
    put(obj(b"(BlockMeaning 'Graphics_Hdr')"))
    put(obj(b"(Encryption 'None')"))
    put(obj(b"(Guid 0 '{00000000-0000-0000-0000-000000000000}')"))
    put(obj(b"(Time 0 0)"))
    put(obj(b"(TrustedFontList 'Arial' 'Times New Roman' 'Courier New' 'Simplex')"))
    put(obj(b"(Embed 'image/png' 'figure' 'Figure 1' 'figure.png')"))
    for name in (b"Arial", b"Times New Roman", b"Courier New", b"Simplex", b"txt", b"romans"):
        quoted = name if b" " not in name else b"'" + name + b"'"
        put(obj(b"(Font " + quoted + b" (Charset ANSI) (Pitch variable) (Family swiss) "
                b"(Style) (Height 1000) (Rotation 0) (Widthscale 1024) (Spacing 1024) "
                b"(Oblique 0) (Flags 0))"))
    put(obj(b"(Font (Name 'Arial') (Style bold italic underlined) (Height 250))"))
    put(obj(b"(FontExtension 'Arial' 'arial.ttf')"))
    for i, layer in enumerate((b"'0'", b"Dimensions", b"Text", b"Hatch", b"Walls", b"Doors",
                               b"Windows", b"Defpoints")):
        put(obj(b"(Layer %d %s)" % (i, layer)))
    put(obj(b"(Layer 1 )"))
    for number in range(1, 9):
        put(obj(b"(Node %d 'Entity%d')" % (number, number)))
    put(obj(b"(Node 9)"))
    for pattern in (b"Solid", b"Dashed", b"Dotted", b"Dash_Dot", b"Short_Dash", b"Medium_Dash",
                    b"Long_Dash", b"Long_Dash_Short_Dash", b"ISO_Dash", b"ISO_Dot",
                    b"ISO_Dash_Dot", b"Decorated_Tracks", b"''"):
        put(obj(b"(LinePattern " + pattern + b")"))
    for pattern in (b"Solid", b"Checkerboard", b"Crosshatch", b"Diamonds", b"'Horizontal Bars'",
                    b"'Slant Left'", b"'Slant Right'", b"'Square Dots'", b"'Vertical Bars'",
                    b"'User Defined'"):
        put(obj(b"(FillPattern " + pattern + b")"))
    put(obj(b"(FillPattern 'Slant Left' (FillPatternScale 2.5))"))
    put(obj(b"(LineStyle (AdaptPatterns false) (LinePatternScale 1) (LineJoin miter) "
            b"(DashStartCap butt) (DashEndCap butt) (LineStartCap butt) (LineEndCap butt) "
            b"(MiterAngle 10) (MiterLength 6))"))
    put(obj(b"(LineStyle (LineJoin round) (LineStartCap round) (LineEndCap round))"))
    put(obj(b"(LineStyle (LineJoin bevel) (LineStartCap square) (LineEndCap diamond))"))
    put(obj(b"(DashPattern 1 100,50,25,50)"))
    put(obj(b"(DashPattern -1)"))
    put(obj(b"(Delineate)"))
    for align in (b"Left", b"Right", b"Center"):
        put(obj(b"(TextHAlign " + align + b")"))
    for align in (b"Baseline", b"Descentline", b"Halfline", b"Capline", b"Ascentline"):
        put(obj(b"(TextVAlign " + align + b")"))
    put(obj(b"(TextBackground none 0)"))
    put(obj(b"(TextBackground ghosted 0)"))
    put(obj(b"(TextBackground solid 25)"))
    put(obj(b"(URL (0 'http://www.example.com/' 'Home') (1 'sheet2.dwf' 'Sheet 2'))"))
    put(obj(b"(URL 0 1)"))
    put(obj(b"(AttributeURL <70> (2 'details.dwf' 'Details'))"))
    put(obj(b"(GroupBegin 'Group1')"))
    put(obj(b"(GroupEnd)"))
    put(obj(b"(GuidList 1 '{5B3A0E2C-1D4F-4A8B-9C6E-7F0A1B2C3D4E}')"))
    put(obj(b"(UserData 'Description' 0A0B0C0D)"))
    put(obj(b"(UserFillPattern 1 8,8 (FillPatternScale 1) FF818181818181FF)"))
    put(obj(b"(UserHatchPattern 1 (45 0,0 0,125 0 0))"))
    put(obj(b"(Text 1250,1250 'Drawing title' (Overscore (2 0,5)) (Bounds 1250,1250 "
            b"4250,1250 4250,1500 1250,1500))", 1))
    put(obj(b"(Text 600,400 'A')", 1))
    put(obj(b"(Text 18000,950 '1:100' (Underscore (1 0)))", 1))
    put(obj(b"(Image 2 2 (RGBA) 0,0 100,100 1 FFFFFFFF000000FF000000FFFFFFFFFF)"))
    put(obj(b"(Group4PNGImage 1 16,16 (Bitonal) 0,0 160,160 1)"))
    put(obj(b"(Circle 5000,5000 2500)"))
    put(obj(b"(Circle 5000,5000 2500 0,65536)"))
    put(obj(b"(Ellipse 5000,5000 2500,1250 0,65536 0)"))
    put(obj(b"(Ellipse 12000,8000 400,200 16384,49152 8192)"))
    put(obj(b"(Contour 2 4 3 0,0 1000,0 1000,1000 0,1000 250,250 750,250 500,750)"))
    put(obj(b"(Gouraud 3 0,0 255,0,0,255 1000,0 0,255,0,255 500,1000 0,0,255,255)"))
    put(obj(b"(GourLine 2 0,0 255,255,255,255 1000,1000 0,0,0,255)"))
    put(obj(b"(Macro 1 100 (L 2 -50,0 100,0 L 2 0,-50 0,100))"))
    put(obj(b"(Overpost 1 (0 0 1) ((Text 10,10 'A')))"))
    put(obj(b"(SignData '')"))
    put(obj(b"(Embedded_Font 1 0 0 0 'Arial' 'Arial')"))
    put(obj(b"(BlockRef 'Graphics_Hdr' 00000000012 00000000000 00000000000 00000000000)"))
    put(obj(b"(Directory 2 (00000000012 00000000345) 00000000567)"))
    # Drawables in their ASCII letter forms, as point lists are laid out.
    put(obj(b"L 2 0,0 1000,0"))
    put(obj(b"L 5 0,0 100,0 100,100 0,100\r\n    0,0"))
    put(obj(b"P 4 -500,-500 500,-500 500,500 -500,500"))
    put(obj(b"T 3 0,0 10,0 5,10"))
    put(obj(b"M 1 2500,2500"))
    put(obj(b"R 5000,5000 2500"))
    put(obj(b"E 5000,5000 2500,1250 0,65536 0"))
    put(obj(b"O 123456,654321"))
    for color in ((0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255),
                  (255, 255, 0), (0, 255, 255), (255, 0, 255), (128, 128, 128),
                  (192, 192, 192), (127, 127, 127), (51, 102, 153)):
        put(obj(b"(Color %d,%d,%d,255)" % color))
    for index in (0, 1, 7, 8, 9, 250, 255):
        put(obj(b"C %d" % index))
    for weight in (0, 1, 13, 25, 35, 50, 70, 100, 140, 200):
        put(obj(b"(LineWeight %d)" % weight))
    put(obj(b"V"))
    put(obj(b"v"))
    put(obj(b"F"))
    put(obj(b"f"))
    return b"".join(out)


def int16_deltas(count, seed):
    """Small relative coordinates, as int16 pairs; a fixed generator keeps the bytes the same."""
    state = seed
    out = b""
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        dx = (state >> 8) % 401 - 200
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        dy = (state >> 8) % 401 - 200
        out += struct.pack("<hh", dx, dy)
    return out


def binary_objects():
    out = []
    put = out.append
    put(b"(W2D V06.01)")
    # Object nodes: number as int16 / int32, and the bare "same node again" byte.
    put(b"N" + struct.pack("<i", 1) + b"n" + struct.pack("<h", 1) + b"\x0e")
    # Colours: RGBA and map index.
    for color in ((0, 0, 0, 255), (255, 255, 255, 255), (255, 0, 0, 255), (0, 0, 255, 255)):
        put(b"\x03" + bytes(color))
    put(b"c\x07c\x00c\xff")
    # Line weight, layer, fill, visibility and origin in their binary forms.
    put(b"\x17" + struct.pack("<i", 0) + b"\x17" + struct.pack("<i", 25))
    put(b"{" + struct.pack("<iH", 7, 370) + struct.pack("<i", 1) + b"}")
    put(b"FfVv")
    put(b"O" + struct.pack("<ii", 100000, 5000))
    # Polylines, polygons and polytriangles of 16-bit relative points (packed counts).
    for count, seed in ((2, 1), (3, 2), (4, 3), (5, 4), (8, 5), (16, 6)):
        put(b"\x0c" + bytes([count]) + int16_deltas(count, seed))
    put(b"\x0c\x02" + struct.pack("<hhhh", 0, 0, 100, 0))
    put(b"\x0c\x02" + struct.pack("<hhhh", 0, 0, 0, 100))
    put(b"\x0c\x05" + struct.pack("<10h", 0, 0, 100, 0, 0, 100, -100, 0, 0, -100))
    put(b"\x10\x04" + struct.pack("<8h", 0, 0, 1000, 0, 0, 1000, -1000, 0))
    put(b"\x14\x03" + int16_deltas(3, 7))
    put(b"l\x02" + struct.pack("<4i", 100000, 5000, 1000, -1000))
    put(b"\x0c\x00" + struct.pack("<H", 44) + int16_deltas(6, 8))
    # Ellipses and circles: centre int32 pair, radius.
    put(b"\x12" + struct.pack("<iiI", 1000, 1000, 500))
    put(b"\x12" + struct.pack("<iiIIHHH", 1000, 1000, 500, 250, 0, 65535, 0))
    # Text in the binary form: position, wide count and the units.
    text = "Drawing1".encode("utf-16-le")
    put(b"\x18" + struct.pack("<ii", 1250, 1250) + b"{" + struct.pack("<I", len(text) // 2)
        + text + b"}")
    # A macro draw and a small user-data block.
    put(b"{" + struct.pack("<iH", 4, 371) + b"\x01}" + b"{" + struct.pack("<iH", 4, 373)
        + b"\x01}")
    return b"".join(out)


# The default palette of streams of version 38 and later.
def palette_38():
    first = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
             (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240)]
    levels = (0, 51, 102, 153, 204, 255)
    cube = [(levels[r], levels[g], levels[b]) for r in range(6) for g in range(6)
            for b in range(6)]
    greys = [(k * 255 // 19,) * 3 for k in range(20)]
    last = [(255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0),
            (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    return first + cube + greys + last


# The default palette of older streams: a wheel of 24 hues, ten entries each.
OLD_WHEEL = """
255,0,0 255,127,127 221,0,0 221,110,110 184,0,0 184,92,92 149,0,0 149,74,74 114,0,0 114,57,57
255,63,0 255,159,127 221,55,0 221,138,110 184,46,0 184,115,92 149,37,0 149,93,74 114,28,0 114,71,57
255,127,0 255,191,127 221,110,0 221,165,110 184,92,0 184,138,92 149,74,0 149,112,74 114,57,0 114,86,57
255,191,0 255,223,127 221,165,0 221,193,110 184,138,0 184,161,92 149,112,0 149,131,74 114,86,0 114,100,57
255,255,0 255,255,127 221,221,0 221,221,110 184,184,0 184,184,92 149,149,0 149,149,74 114,114,0 114,114,57
191,255,0 223,255,127 165,221,0 193,221,110 138,184,0 161,184,92 112,149,0 131,149,74 86,114,0 100,114,57
127,255,0 191,255,127 110,221,0 165,221,110 92,184,0 138,184,92 74,149,0 112,149,74 57,114,0 86,114,57
63,255,0 159,255,127 55,221,0 138,221,110 46,184,0 115,184,92 37,149,0 93,149,74 28,114,0 71,114,57
0,255,0 127,255,127 0,221,0 110,221,110 0,184,0 92,184,92 0,149,0 74,149,74 0,114,0 57,114,57
0,255,63 127,255,159 0,221,55 110,221,138 0,184,46 92,184,115 0,149,37 74,149,93 0,114,28 57,114,71
0,255,127 127,255,191 0,221,110 110,221,165 0,184,92 92,184,138 0,149,74 74,149,112 0,114,57 57,114,86
0,255,191 127,255,223 0,221,165 110,221,193 0,184,138 92,184,161 0,149,112 74,149,131 0,114,86 57,114,100
0,255,255 127,255,255 0,221,221 110,221,221 0,184,184 92,184,184 0,149,149 74,149,149 0,114,114 57,114,114
0,191,255 127,223,255 0,165,221 110,193,221 0,138,184 92,161,184 0,112,149 74,131,149 0,86,114 57,100,114
0,127,255 127,191,255 0,110,221 110,165,221 0,92,184 92,138,184 0,74,149 74,112,149 0,57,114 57,86,114
0,63,255 127,159,255 0,55,221 110,138,221 0,46,184 92,115,184 0,37,149 74,93,149 0,28,114 57,71,114
0,0,255 127,127,255 0,0,221 110,110,221 0,0,184 92,92,184 0,0,149 74,74,149 0,0,114 57,57,114
63,0,255 159,127,255 55,0,221 138,110,221 46,0,184 115,92,184 37,0,149 93,74,149 28,0,114 71,57,114
127,0,255 191,127,255 110,0,221 165,110,221 92,0,184 138,92,184 74,0,149 112,74,149 57,0,114 86,57,114
191,0,255 223,127,255 165,0,221 193,110,221 138,0,184 161,92,184 112,0,149 131,74,149 86,0,114 100,57,114
255,0,255 255,127,255 221,0,221 221,110,221 184,0,184 184,92,184 149,0,149 149,74,149 114,0,114 114,57,114
255,0,191 255,127,223 221,0,165 221,110,193 184,0,138 184,92,161 149,0,112 149,74,131 114,0,86 114,57,100
255,0,127 255,127,191 221,0,110 221,110,165 184,0,92 184,92,138 149,0,74 149,74,112 114,0,57 114,57,86
255,0,63 255,127,159 221,0,55 221,110,138 184,0,46 184,92,115 149,0,37 149,74,93 114,0,28 114,57,71
"""


def palette_old():
    first = [(0, 0, 0), (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255),
             (255, 0, 255), (0, 0, 0), (128, 128, 128), (220, 220, 220)]
    wheel = [tuple(int(c) for c in entry.split(",")) for entry in OLD_WHEEL.split()]
    greys = [(g, g, g) for g in (84, 118, 152, 186, 220, 255)]
    palette = first + wheel + greys
    assert len(palette) == 256
    return palette


def color_map_block(palette):
    """A colour map as an extended-binary object: code 1, count byte 0 for 256, RGBA entries."""
    body = b"\x00" + b"".join(bytes(rgb) + b"\xff" for rgb in palette)
    return b"{" + struct.pack("<iH", 4 + 4 * len(palette), 1) + body + b"}"


def common_tail():
    """The commonest objects of ASCII streams, last so that deflate reaches them cheapest."""
    out = []
    put = out.append
    put(obj(b"(Color 0,0,0,255)") + obj(b"(Color 255,255,255,255)"))
    put(obj(b"(LineWeight 0)") + obj(b"(LinePattern Solid)") + obj(b"(FillPattern Solid)"))
    put(obj(b"(Layer 0 '0')") + obj(b"(Node 1 'Entity1')") + obj(b"(Node 2)"))
    put(obj(b"(Font 'Arial' (Height 1000) (Rotation 0) (Widthscale 1024) (Spacing 1024) "
            b"(Oblique 0) (Flags 0))"))
    put(obj(b"(TextHAlign Left)") + obj(b"(TextVAlign Baseline)"))
    put(obj(b"(Text 0,0 'Text')", 1))
    put(obj(b"L 2 0,0 100,100") + obj(b"L 3 0,0 100,0 100,100"))
    put(obj(b"P 4 0,0 100,0 100,100 0,100"))
    put(obj(b"(Viewport 'Model')") + obj(b"(View 0,0 34000,22000)"))
    put(obj(b"(EndOfDWF)") + CRLF)
    return b"".join(out)


def filler(length):
    """More sample objects, as many as fit: colours, weights, nodes and lines with varied
    operands, in ASCII and in binary form (short polylines of small 16-bit deltas)."""
    out = b""
    state = 20070212
    while len(out) < length:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        kind = state % 6
        a, b, c = (state >> 4) % 256, (state >> 12) % 256, (state >> 20) % 256
        if kind == 0:
            out += obj(b"(Color %d,%d,%d,255)" % (a, b, c))
        elif kind == 1:
            out += obj(b"L 2 %d,%d %d,%d" % (a * 37, b * 41, c * 43, a * 47))
        elif kind == 2:
            out += obj(b"(LineWeight %d)" % (a % 60))
        elif kind == 3:
            out += obj(b"(Node %d 'Entity%d')" % (a + 10, a + 10))
        elif kind == 4:
            out += b"\x0c\x02" + struct.pack("<hhhh", a - 128, 0, 0, b - 128)
        else:
            out += b"\x03" + bytes((a, b, c, 255)) + b"\x0c\x03" + struct.pack(
                "<6h", a % 64 - 32, b % 64 - 32, c % 64 - 32, a % 16, b % 16, 0)
    return out[:length]


def digit_run(length):
    """Decimal digits in which every three-digit string occurs (a de Bruijn sequence of order
    3 over the ten digits), repeated pairs after it until the length is reached."""
    alphabet, order = b"0123456789", 3
    sequence = []
    a = [0] * (len(alphabet) * order)

    def db(t, p):
        if t > order:
            if order % p == 0:
                sequence.extend(a[1:p + 1])
        else:
            a[t] = a[t - p]
            db(t + 1, p)
            for j in range(a[t - p] + 1, len(alphabet)):
                a[t] = j
                db(t + 1, t)

    db(1, 1)
    digits = bytes(alphabet[i] for i in sequence)
    digits += digits[:order - 1]
    pairs = b"".join(b"%02d" % n for n in range(100))
    run = digits + b" " + pairs + b" " + b" ".join(b"%d,%d" % (n * 7919 % 65536, n * 104729 % 65536)
                                                   for n in range(1, 400))
    assert len(run) >= length, len(run)
    return run[:length]


def make():
    head = name_run()
    middle = ascii_objects() + color_map_block(palette_old()) + binary_objects() \
        + color_map_block(palette_38())
    tail = common_tail()
    room = ZLIB_PART - len(head) - len(middle) - len(tail)
    assert room >= 0, room
    zlib_part = head + middle + filler(room) + tail
    assert len(zlib_part) == ZLIB_PART
    dictionary = zlib_part + digit_run(TOTAL - ZLIB_PART)
    assert len(dictionary) == TOTAL
    return dictionary


def cpp_source(dictionary):
    lines = [
        "// The W2D compression dictionary, made once by w2d/compress/dictionary/make_dictionary.py from",
        "// typical W2D objects; w2d/compress/dictionary/w2d_dictionary.bin holds the same bytes and a test",
        "// checks that both agree. The bytes never change: stored runs depend on them.",
        '#include "w2d/compress/Dictionary.h"',
        "",
        "const uint8_t WT_Compression_Dictionary[WT_Stream_Format::Dictionary_Length] = {",
    ]
    per_line = 16
    for i in range(0, len(dictionary), per_line):
        chunk = dictionary[i:i + per_line]
        lines.append("    " + ",".join("0x%02X" % b for b in chunk) + ",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    dictionary = make()
    source = cpp_source(dictionary)
    write = "--write" in sys.argv[1:]
    if os.path.exists(BIN_PATH):
        with open(BIN_PATH, "rb") as f:
            stored = f.read()
        if stored != dictionary:
            sys.exit("w2d_dictionary.bin differs from what this script makes; the dictionary "
                     "must never change once runs have been made with it")
    elif not write:
        sys.exit("w2d_dictionary.bin is missing; run with --write to make it")
    if write:
        with open(BIN_PATH, "wb") as f:
            f.write(dictionary)
        with open(CPP_PATH, "w") as f:
            f.write(source)
    print("size %d, adler32 0x%08X, adler32 of the first %d bytes 0x%08X" % (
        len(dictionary), zlib.adler32(dictionary), ZLIB_PART,
        zlib.adler32(dictionary[:ZLIB_PART])))


if __name__ == "__main__":
    main()
