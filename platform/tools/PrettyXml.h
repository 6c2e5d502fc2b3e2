// An indented copy of an XML document for people to read: the page object definition is written
// without any white space between elements, which is exact but hard to read by eye.
#ifndef PLATFORM_TOOLS_PRETTYXML_H
#define PLATFORM_TOOLS_PRETTYXML_H

#include <string>

// One element tag a line, two blanks a nesting level; an element that holds only text keeps it
// on its tag's line. The markup itself is copied byte for byte (attribute values with '<' or '>'
// included), so the copy reads as the same document; only white space between tags is changed.
// Text of mixed content is trimmed. Markup that is not closed ends the copy as it stands.
std::string indentXml(const std::string& document);

#endif
