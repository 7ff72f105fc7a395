// quillmoor-text: turns the instruction topics into the forms the game and
// its installation use.
//
//   quillmoor-text --topics <topics.txt> --out <folder>
//
// topics.txt lists, one topic a line and tab-separated, the topic's file
// (beside topics.txt), its entry in the topics list and its diagram's
// picture ("-" for none). Writes
//   <folder>/text/instructions.txt  every topic in order, separated by "~",
//                                   lines ended by carriage returns: the text
//                                   the Instructions window splits;
//   <folder>/manual.html            the same topics as a page a browser
//                                   shows, with the diagrams from pictures/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row of the topics list: file, entry and diagram come from the row's three fields, and lines
// holds the topic file's contents.
struct Topic {
    std::string file, entry, diagram;
    std::vector<std::string> lines;
};

// A trailing carriage return is stripped, so CRLF and LF files read the same. Trailing blank lines
// are dropped, so a file holding only blank lines yields no lines. Throws if the file cannot be
// opened.
std::vector<std::string> read_lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Each row needs two tabs; the third field takes the rest of the row, including any further tabs.
// A blank row in the middle of the list fails the first getline and throws. Topic files are
// resolved beside the list file.
std::vector<Topic> read_topics(const std::filesystem::path& list) {
    std::vector<Topic> topics;
    for (const std::string& row : read_lines(list)) {
        std::istringstream fields(row);
        Topic t;
        if (!std::getline(fields, t.file, '\t') || !std::getline(fields, t.entry, '\t') ||
            !std::getline(fields, t.diagram))
            throw std::runtime_error("bad topic line: " + row);
        t.lines = read_lines(list.parent_path() / t.file);
        for (const std::string& line : t.lines) {
            // '~' is rejected because instructions_text uses it to separate topics.
            if (line.find('~') != std::string::npos)
                throw std::runtime_error(t.file + ": \"~\" separates topics");
        }
        topics.push_back(t);
    }
    return topics;
}

// Escapes the four characters that are special in HTML text and double-quoted attributes.
// Apostrophes pass through unchanged.
std::string escape_html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Lines within a topic are joined by "\r" with no trailing one, and topics are joined by "~". For
// example, topics ["A","B"] and ["C"] give "A\rB~C". An empty topic adds nothing, but its
// separator stays.
std::string instructions_text(const std::vector<Topic>& topics) {
    std::string out;
    for (size_t i = 0; i < topics.size(); ++i) {
        if (i)
            out += '~';
        for (size_t k = 0; k < topics[i].lines.size(); ++k)
            out += (k ? "\r" : "") + topics[i].lines[k];
    }
    return out;
}

// The first line is the heading, lines starting "- " are list items, other
// lines are paragraphs.
std::string manual_html(const std::vector<Topic>& topics) {
    // The contents list links to "#t1", "#t2" and so on, matching the heading ids below; numbering
    // starts from 1.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
                      "<title>Quillmoor - Instructions</title>\n"
                      "<style>body{font-family:sans-serif;max-width:44em;margin:2em auto;"
                      "padding:0 1em;line-height:1.45}h2{margin-top:2em}"
                      "img{display:block;margin:1em auto}</style></head><body>\n"
                      "<h1>Quillmoor - Instructions</h1>\n<ul>\n";
    for (size_t i = 0; i < topics.size(); ++i)
        out += "<li><a href=\"#t" + std::to_string(i + 1) + "\">" + escape_html(topics[i].entry) +
               "</a></li>\n";
    out += "</ul>\n";
    for (size_t i = 0; i < topics.size(); ++i) {
        const Topic& t = topics[i];
        out +=
            "<h2 id=\"t" + std::to_string(i + 1) + "\">" + escape_html(t.lines.at(0)) + "</h2>\n";
        // in_list tracks whether a <ul> is open, so consecutive items share one list. Any non-item
        // line, blank ones included, closes the list, but blank lines produce no paragraph.
        bool in_list = false;
        for (size_t k = 1; k < t.lines.size(); ++k) {
            const std::string& line = t.lines[k];
            const bool item = line.rfind("- ", 0) == 0;
            if (in_list && !item) {
                out += "</ul>\n";
                in_list = false;
            }
            if (item) {
                if (!in_list)
                    out += "<ul>\n";
                in_list = true;
                out += "<li>" + escape_html(line.substr(2)) + "</li>\n";
            } else if (!line.empty()) {
                out += "<p>" + escape_html(line) + "</p>\n";
            }
        }
        // A list still open at the end of the topic is closed here, before the diagram.
        if (in_list)
            out += "</ul>\n";
        if (t.diagram != "-")
            out += "<img src=\"pictures/" + t.diagram + "@2x.png\" alt=\"\">\n";
    }
    return out + "</body></html>\n";
}

// Binary mode writes the "\r" characters unchanged. Checking after the write catches both open and
// write failures.
void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    // Arguments must come in this exact order. Exit codes are 2 for usage errors, 1 for any thrown
    // error and 0 for success.
    if (argc != 5 || std::string(argv[1]) != "--topics" || std::string(argv[3]) != "--out") {
        std::fprintf(stderr, "usage: quillmoor-text --topics <topics.txt> --out <folder>\n");
        return 2;
    }
    try {
        // All topics are read and checked before the output folder is created. A failure writing
        // manual.html can still leave instructions.txt written.
        const std::vector<Topic> topics = read_topics(argv[2]);
        const std::filesystem::path out = argv[4];
        std::filesystem::create_directories(out / "text");
        write_file(out / "text" / "instructions.txt", instructions_text(topics));
        write_file(out / "manual.html", manual_html(topics));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmoor-text: %s\n", e.what());
        return 1;
    }
    return 0;
}
