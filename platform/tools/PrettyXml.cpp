// Indenting an XML document for reading.
#include "platform/tools/PrettyXml.h"

#include <vector>

namespace {

// Splits a document into markup and text tokens, then writes them out one per line with a running
// depth. tokens() cuts at each '<', letting markupEnd() find where that markup stops and
// markupKind() classify it. indentXml() then walks the list, looking up to two tokens ahead to
// keep simple elements on one line. Joined in order, the tokens give back the whole input, so
// white space is lost only when indentXml() trims text.
enum class TokenKind { kText, kStartTag, kEndTag, kEmptyTag, kOther };

struct Token {
  TokenKind kind;
  std::string text;
};

// The end of the markup that begins at start ('<'), one past its '>'; the document's end when
// the markup is not closed. Quoted attribute values may hold '>' and are skipped whole.
size_t markupEnd(const std::string& document, size_t start) {
  // Searches for the whole terminator, so a '>' or a quote inside a comment, CDATA section or
  // processing instruction does not end it early.
  const auto closedBy = [&](const char* terminator) {
    size_t at = document.find(terminator, start);
    return at == std::string::npos ? document.size() : at + std::char_traits<char>::length(terminator);
  };
  if (document.compare(start, 4, "<!--") == 0) return closedBy("-->");
  if (document.compare(start, 9, "<![CDATA[") == 0) return closedBy("]]>");
  if (document.compare(start, 2, "<?") == 0) return closedBy("?>");
  // Holds the open quote character, or 0 outside quotes. In <a t="x'>y"> the apostrophe and the
  // first '>' are skipped because only '"' closes the value.
  char quote = 0;
  for (size_t i = start + 1; i < document.size(); ++i) {
    const char c = document[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return document.size();
}

TokenKind markupKind(const std::string& markup) {
  // Markup cut off by the end of the document becomes kOther, so it is copied without changing the
  // depth.
  if (markup.size() < 2 || markup.back() != '>') return TokenKind::kOther;
  if (markup[1] == '/') return TokenKind::kEndTag;
  if (markup[1] == '!' || markup[1] == '?') return TokenKind::kOther;
  if (markup[markup.size() - 2] == '/') return TokenKind::kEmptyTag;
  return TokenKind::kStartTag;
}

std::vector<Token> tokens(const std::string& document) {
  std::vector<Token> result;
  size_t position = 0;
  while (position < document.size()) {
    if (document[position] == '<') {
      const size_t end = markupEnd(document, position);
      std::string markup = document.substr(position, end - position);
      // Braced initialisers run left to right, so the kind is worked out before the string is
      // moved from.
      result.push_back({markupKind(markup), std::move(markup)});
      position = end;
    } else {
      size_t end = document.find('<', position);
      if (end == std::string::npos) end = document.size();
      result.push_back({TokenKind::kText, document.substr(position, end - position)});
      position = end;
    }
  }
  return result;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::string indentXml(const std::string& document) {
  const std::vector<Token> all = tokens(document);
  std::string out;
  size_t depth = 0;
  const auto line = [&](const std::string& text) {
    out.append(2 * depth, ' ');
    out += text;
    out += '\n';
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const Token& token = all[i];
    switch (token.kind) {
      case TokenKind::kText:
        if (std::string text = trimmed(token.text); !text.empty()) line(text);
        break;
      case TokenKind::kStartTag:
        // Text-only content stays on the element's line, as it is: its white space may matter.
        if (i + 2 < all.size() && all[i + 1].kind == TokenKind::kText && all[i + 2].kind == TokenKind::kEndTag) {
          // Joined elements consume their own end tag here and leave depth alone. For
          // <a><b>x</b></a>, <a> raises depth to 1, <b>x</b> takes one line indented by two
          // blanks, and </a> returns to 0.
          line(token.text + all[i + 1].text + all[i + 2].text);
          i += 2;
        } else if (i + 1 < all.size() && all[i + 1].kind == TokenKind::kEndTag) {
          line(token.text + all[i + 1].text);
          i += 1;
        } else {
          line(token.text);
          ++depth;
        }
        break;
      case TokenKind::kEndTag:
        // An end tag without a start tag stays at depth 0; the unsigned depth would otherwise wrap
        // to a huge indent.
        if (depth > 0) --depth;
        line(token.text);
        break;
      case TokenKind::kEmptyTag:
      case TokenKind::kOther:
        line(token.text);
        break;
    }
  }
  return out;
}
