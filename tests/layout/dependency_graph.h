// The checker behind the dependency test: it reads the allowed folder graph from the table in
// docs/dependencies.md, the `#include "..."` lines of every file below src/, and the libraries each
// folder's CMakeLists.txt links, and reports every include or link the graph does not allow.
//
// A folder is `platform/<dir>` for the engine, `content` or `content/<game>` for the scene
// builders, and `<dir>` for every other folder below src/. In the table, `*` as "from" stands for
// every folder outside the engine and `platform/*` as "to" for every engine folder; `platform/*`
// as "from" stands for every engine folder.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

struct Edge {
  std::string from, to, why;
};

struct Graph {
  std::vector<Edge> edges;
  // Rows that could not be read (no reason, an engine folder that includes game code...).
  std::vector<std::string> errors;

  bool Allows(const std::string& from, const std::string& to) const;
};

bool IsEngine(std::string_view folder);

// The rows of every markdown table line of the form "| `from` | `to` | why |".
Graph ParseTable(std::string_view markdown);

// One folder cycle through the explicit rows between libraries ("a -> b -> a"), or "" when there is
// none.
std::string FindCycle(const Graph& graph);

// The folder of a path relative to src/ ("platform/ui/button.h" is platform/ui,
// "content/demos/sandbox.h" is content/demos, "content/scenes.h" is content).
std::string FolderOf(std::string_view relativePath);

struct Include {
  std::string file;  // relative to src/
  int line = 0;
  std::string target;  // the quoted path
};
// Every `#include "..."` of every .h and .cpp file below srcRoot.
std::vector<Include> ScanIncludes(const std::filesystem::path& srcRoot);

// One line per include the graph does not allow ("file:line: includes target (from -> to)") and per
// quoted include that is not a file below srcRoot.
std::vector<std::string> CheckIncludes(const std::filesystem::path& srcRoot, const std::vector<Include>& includes,
                                       const Graph& graph);

// The library a folder builds: tf_<last part>, the content folders all build tf_content.
std::string LibraryOf(const std::string& folder);

// One line per folder library that links a folder library it includes nothing of, or includes a
// folder whose library it does not link. Folders without a CMakeLists.txt are skipped.
std::vector<std::string> CheckLinks(const std::filesystem::path& srcRoot, const std::vector<Include>& includes);

}  // namespace layout
