// Parsing the method, event and constant declarations plug-ins register:
//   Name[(param, ...)][ As Type]   with   param = [ByRef|ByVal] name As Type
#include "runtime/plugins/declaration.h"

#include "runtime/objects/objects.h"

#include <cctype>

namespace rt::plugins {
namespace {

// The token's text is a view into the declaration being read, so a token is only good while that
// text lives.
struct Token {
    enum Kind { end, name, open, close, comma, bad } kind;
    std::string_view text;
};

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    // Spaces and tabs are skipped, then '(', ')' and ',' each form a one-character token. A name
    // starts with a letter or underscore and goes on through letters, digits and underscores. Any
    // other character becomes a one-character bad token. Once the text is used up, every call
    // returns end. Example: "Foo(x As Integer)" yields name Foo, open, name x, name As, name
    // Integer, close, end.
    Token next() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
        if (m_at == m_text.size())
            return {Token::end, {}};
        size_t start = m_at;
        char c = m_text[m_at++];
        if (c == '(')
            return {Token::open, m_text.substr(start, 1)};
        if (c == ')')
            return {Token::close, m_text.substr(start, 1)};
        if (c == ',')
            return {Token::comma, m_text.substr(start, 1)};
        if (!is_name_start(c))
            return {Token::bad, m_text.substr(start, 1)};
        while (m_at < m_text.size() && is_name_part(m_text[m_at]))
            ++m_at;
        return {Token::name, m_text.substr(start, m_at - start)};
    }

  private:
    static bool is_name_start(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool is_name_part(char c) {
        return is_name_start(c) || std::isdigit(static_cast<unsigned char>(c));
    }

    std::string_view m_text;
    size_t m_at = 0;
};

// Only name tokens can match, with the letter case ignored as names_equal decides.
bool is_keyword(const Token& t, std::string_view keyword) {
    return t.kind == Token::name && names_equal(t.text, keyword);
}

struct TypeName {
    std::string_view name;
    ValueType type;
};

// These are checked before classes, so one of these six names always means the value type.
const TypeName kTypes[] = {
    {"Integer", ValueType::integer}, {"Boolean", ValueType::boolean}, {"Single", ValueType::single},
    {"Double", ValueType::double_},  {"String", ValueType::string},   {"Color", ValueType::color},
};

} // namespace

bool parse_type(std::string_view name, ValueType& type, ClassRecord*& cls) {
    // Cleared first so that a value type leaves cls null. When nothing matches, type becomes none
    // and false is returned.
    cls = nullptr;
    for (const TypeName& t : kTypes) {
        if (names_equal(t.name, name)) {
            type = t.type;
            return true;
        }
    }
    cls = find_builtin_class(name);
    type = cls ? ValueType::object : ValueType::none;
    return cls != nullptr;
}

ParseResult parse_declaration(std::string_view text, Declaration& out) {
    out = Declaration{};
    Tokenizer in(text);
    Token t = in.next();
    if (t.kind != Token::name)
        return {ParseStatus::bad_format, {}};
    out.name = std::string(t.text);
    t = in.next();
    if (t.kind == Token::open) {
        t = in.next();
        // "()" gives no parameters. If the text ends inside the list, t is end, which fails the
        // name check below as bad_format rather than looping.
        while (t.kind != Token::close) {
            Parameter p;
            // ByRef sets by_reference true and ByVal sets it false. The keyword is optional.
            if (is_keyword(t, "ByRef") || is_keyword(t, "ByVal")) {
                p.by_reference = is_keyword(t, "ByRef");
                t = in.next();
            }
            // All three tokens are read before any is checked. For example, "(x Integer)" reads x,
            // Integer and close, and fails because close is not As.
            Token as = in.next();
            Token type = in.next();
            if (t.kind != Token::name || !is_keyword(as, "As") || type.kind != Token::name)
                return {ParseStatus::bad_format, {}};
            p.name = std::string(t.text);
            // An unknown type name is handed back so the diagnostic can quote it.
            if (!parse_type(type.text, p.type, p.cls))
                return {ParseStatus::unknown_type, std::string(type.text)};
            out.parameters.push_back(std::move(p));
            t = in.next();
            if (t.kind == Token::comma)
                t = in.next();
            else if (t.kind != Token::close)
                return {ParseStatus::bad_format, {}};
        }
        t = in.next();
    }
    // After the result type the text must end. For example, "F As Integer x" is bad_format, and an
    // unknown result type reports bad_result.
    if (is_keyword(t, "As")) {
        Token type = in.next();
        if (type.kind != Token::name || in.next().kind != Token::end)
            return {ParseStatus::bad_format, {}};
        if (!parse_type(type.text, out.result, out.result_class))
            return {ParseStatus::bad_result, std::string(type.text)};
        return {ParseStatus::ok, {}};
    }
    // Anything left after the name or the parameter list that is not " As Type" is rejected.
    if (t.kind != Token::end)
        return {ParseStatus::bad_format, {}};
    return {ParseStatus::ok, {}};
}

std::string declaration_diagnostic(const ParseResult& result, std::string_view text) {
    switch (result.status) {
    case ParseStatus::ok:
        return {};
    case ParseStatus::bad_format:
        return "Invalid plugin method format: " + std::string(text);
    case ParseStatus::unknown_type:
        return "Unknown type \"" + result.type_name + "\" in plugin method " + std::string(text);
    case ParseStatus::bad_result:
        return "Invalid return type: " + std::string(text);
    }
    return {};
}

} // namespace rt::plugins
