/*
 * Turns the rule table, the include lines and the CMake lists into plain lists of fault strings,
 * empty when nothing is wrong. ParseTable builds the Graph that FindCycle walks and CheckIncludes
 * queries through Allows, while the list from ScanIncludes feeds both CheckIncludes and
 * CheckLinks. FolderOf reduces a path to its folder and LibraryOf reduces that folder to a library
 * name, so the checks compare short names, not paths. No state is kept between calls.
 */
#include "layout/dependency_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace layout {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEngine = "platform/";

// The backtick counts as a blank, so a table cell such as " `save` " comes out as save. Text made
// only of blanks gives an empty string.
std::string Trim(std::string_view s) {
  const char* blanks = " \t\r`";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(blanks);
  return std::string(s.substr(b, e - b + 1));
}

// A cell counts only when a bar closes it: "| `a` | `b` | why |" gives three cells, but without
// the last bar only two, which ParseTable then reports. A bar inside the reason would split it and
// give four.
std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 1;  // after the leading "|"
  while (start < line.size()) {
    size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) break;
    cells.push_back(Trim(line.substr(start, bar - start)));
    start = bar + 1;
  }
  return cells;
}

bool Matches(const std::string& pattern, const std::string& folder) {
  // The bare star leaves engine folders out, so a `*` row never grants an engine folder anything.
  if (pattern == "*") return !IsEngine(folder);
  if (pattern == "platform/*") return IsEngine(folder);
  return pattern == folder;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Works on the text of the paths alone and returns forward slashes on every platform, which
// FolderOf relies on when it splits.
std::string Relative(const fs::path& path, const fs::path& root) {
  return path.lexically_relative(root).generic_string();
}

// The quoted path of an `#include "..."` line, or "".
std::string QuotedInclude(std::string_view line) {
  // Blanks may stand before the hash, after it and before the quote, so `  #  include "a.h"` still
  // yields a.h.
  auto skipBlanks = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return {};
  line.remove_prefix(7);
  skipBlanks();
  if (!line.starts_with('"')) return {};
  size_t end = line.find('"', 1);
  return end == std::string_view::npos ? std::string() : std::string(line.substr(1, end - 1));
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every whole word of the form tf_<lower-case name> in a text.
std::set<std::string> LibraryWords(const std::string& text) {
  std::set<std::string> words;
  for (size_t at = text.find("tf_"); at != std::string::npos; at = text.find("tf_", at + 1)) {
    // A match in the middle of a longer word is no library: in my_tf_save the character before tf_
    // is an underscore, so it is passed over.
    if (at > 0 && IsWordChar(text[at - 1])) continue;
    size_t end = at + 3;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    const std::string word = text.substr(at, end - at);
    // One capital drops the whole word; digits and underscores are fine. Command names such as
    // tf_library get through here, and CheckLinks filters them out.
    if (std::all_of(word.begin(), word.end(), [](char c) { return !(c >= 'A' && c <= 'Z'); })) words.insert(word);
  }
  return words;
}

}  // namespace

bool IsEngine(std::string_view folder) { return folder.starts_with(kEngine); }

bool Graph::Allows(const std::string& from, const std::string& to) const {
  // Needs no row in the table, which is why ParseTable rejects a row that names the same folder
  // twice.
  if (from == to) return true;
  return std::any_of(edges.begin(), edges.end(),
                     [&](const Edge& e) { return Matches(e.from, from) && Matches(e.to, to); });
}

Graph ParseTable(std::string_view markdown) {
  Graph graph;
  std::istringstream lines{std::string(markdown)};
  std::string line;
  while (std::getline(lines, line)) {
    // The heading and the dashed line under it have no backtick after the first bar, so they are
    // skipped without an error.
    if (!line.starts_with("| `")) continue;
    std::vector<std::string> cells = Cells(line);
    if (cells.size() != 3 || cells[0].empty() || cells[1].empty() || cells[2].empty()) {
      graph.errors.push_back("a row needs a folder, the folder it may include and why: " + line);
      continue;
    }
    if (cells[0].starts_with(kEngine) && !cells[1].starts_with(kEngine)) {
      graph.errors.push_back("the engine never includes game code: " + line);
      continue;
    }
    if (cells[0] == cells[1]) {
      graph.errors.push_back("a folder always includes itself: " + line);
      continue;
    }
    graph.edges.push_back({cells[0], cells[1], cells[2]});
  }
  return graph;
}

// Depth-first search that stops at the first folder met again on the path being walked.
std::string FindCycle(const Graph& graph) {
  // Only explicit rows can close a cycle: the engine rows never point out of the engine. The
  // content folders are one library, so the rows between them cannot close one.
  std::map<std::string, std::vector<std::string>> next;
  for (const Edge& e : graph.edges)
    if (e.from.find('*') == std::string::npos && e.to.find('*') == std::string::npos &&
        LibraryOf(e.from) != LibraryOf(e.to))
      next[e.from].push_back(e.to);
  // A folder not yet seen has no entry, and operator[] creates it as 0.
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    // next[folder] may insert an empty entry while the loop below and outer calls are still
    // iterating. std::map keeps iterators and references valid on insertion; a hash map could not
    // replace it here.
    for (const std::string& to : next[folder]) {
      if (state[to] == 1) {
        // The path is cut at the repeated folder, so the way into the loop is left out: with a, b,
        // c on the path and c pointing to b, the result is "b -> c -> b".
        auto from = std::find(path.begin(), path.end(), to);
        for (auto it = from; it != path.end(); ++it) cycle += *it + " -> ";
        cycle += to;
        return true;
      }
      if (state[to] == 0 && visit(to)) return true;
    }
    path.pop_back();
    state[folder] = 2;
    return false;
  };
  // Folders are tried in sorted order, so the same table gives the same cycle text each time.
  for (const auto& [folder, targets] : next)
    if (state[folder] == 0 && visit(folder)) return cycle;
  return {};
}

// A file directly below src/ or platform/ has no folder and gives "", while one directly in
// content/ gives content. Elsewhere only the first part counts: save/x/a.h is save.
std::string FolderOf(std::string_view relativePath) {
  size_t first = relativePath.find('/');
  if (first == std::string_view::npos) return {};
  std::string_view top = relativePath.substr(0, first);
  if (top != "platform" && top != "content") return std::string(top);
  size_t second = relativePath.find('/', first + 1);
  if (second == std::string_view::npos) return top == "content" ? "content" : std::string();
  return std::string(relativePath.substr(0, second));
}

std::vector<Include> ScanIncludes(const fs::path& srcRoot) {
  std::vector<Include> includes;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    const fs::path& p = entry.path();
    if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp")) files.push_back(p);
  }
  // Directory iteration has no fixed order; sorting keeps the fault lists stable.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::ifstream in(p);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::string target = QuotedInclude(line);
      if (!target.empty()) includes.push_back({Relative(p, srcRoot), number, std::move(target)});
    }
  }
  return includes;
}

std::vector<std::string> CheckIncludes(const fs::path& srcRoot, const std::vector<Include>& includes,
                                       const Graph& graph) {
  std::vector<std::string> faults;
  for (const Include& inc : includes) {
    const std::string where = inc.file + ":" + std::to_string(inc.line) + ": includes \"" + inc.target + "\"";
    // Targets are resolved from srcRoot only, so a header named relative to the including file's
    // own folder is a fault.
    if (!fs::is_regular_file(srcRoot / inc.target)) {
      faults.push_back(where + ", which is not a path below src/");
      continue;
    }
    const std::string from = FolderOf(inc.file), to = FolderOf(inc.target);
    if (!graph.Allows(from, to)) faults.push_back(where + " (" + from + " -> " + to + " is not in the graph)");
  }
  return faults;
}

std::string LibraryOf(const std::string& folder) {
  if (folder == "content" || folder.starts_with("content/")) return "tf_content";
  // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole name is kept: save
  // gives tf_save, platform/ui gives tf_ui.
  return "tf_" + folder.substr(folder.rfind('/') + 1);
}

std::vector<std::string> CheckLinks(const fs::path& srcRoot, const std::vector<Include>& includes) {
  // Every folder library and the folder its CMakeLists.txt lives in.
  std::map<std::string, fs::path> lists;
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    if (entry.path().filename() != "CMakeLists.txt") continue;
    // A CMakeLists.txt directly in srcRoot belongs to no folder and is left out.
    const std::string folder = FolderOf(Relative(entry.path(), srcRoot));
    if (!folder.empty()) lists[LibraryOf(folder)] = entry.path();
  }
  std::map<std::string, std::set<std::string>> used;
  for (const Include& inc : includes) {
    const std::string from = LibraryOf(FolderOf(inc.file)), to = LibraryOf(FolderOf(inc.target));
    // Includes within one library need no link, and a target whose library has no list is ignored.
    if (from != to && lists.count(to)) used[from].insert(to);
  }
  std::vector<std::string> faults;
  for (const auto& [library, list] : lists) {
    std::string text;
    std::istringstream lines(ReadFile(list));
    // Cuts each line at its first hash so that a library named in a comment does not count as
    // linked; without a hash, npos keeps the whole line.
    for (std::string line; std::getline(lines, line);) text += line.substr(0, line.find('#')) + "\n";
    std::set<std::string> linked;
    for (const std::string& word : LibraryWords(text))
      if (word != library && lists.count(word)) linked.insert(word);
    const std::string where = Relative(list, srcRoot) + ": " + library;
    // used[library] is an empty set for a library that includes no other, so each library it links
    // is then reported as surplus.
    for (const std::string& lib : used[library])
      if (!linked.count(lib)) faults.push_back(where + " includes " + lib + "'s headers but does not link it");
    for (const std::string& lib : linked)
      if (!used[library].count(lib)) faults.push_back(where + " links " + lib + " but includes none of its headers");
  }
  return faults;
}

}  // namespace layout
