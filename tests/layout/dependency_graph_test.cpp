// The folders below src/ include each other only along the graph of docs/dependencies.md, and each
// folder's library links exactly the folder libraries it includes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "layout/dependency_graph.h"

namespace fs = std::filesystem;

namespace {

// Has to be the root of the source tree, since both docs/ and src/ are looked up below it.
const fs::path kRoot = THREEFOLD_SOURCE_DIR;

// A missing file gives an empty string; the tests that read the table must notice that themselves.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts each fault on its own indented line for the failure message.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += "  " + l + "\n";
  return text;
}

constexpr const char* kHowToFix = "\nThe allowed folder graph and how to change it: docs/dependencies.md.\n";

TEST(DependencyGraph, TheTableIsWellFormedAndHasNoCycle) {
  const layout::Graph graph = layout::ParseTable(ReadFile(kRoot / "docs/dependencies.md"));
  EXPECT_TRUE(graph.errors.empty()) << Lines(graph.errors);
  // An empty or unreadable table has no bad rows and no cycle, so without this floor the test
  // would pass on nothing.
  EXPECT_GT(graph.edges.size(), 10u);
  EXPECT_EQ(layout::FindCycle(graph), "");
}

TEST(DependencyGraph, EveryIncludeBelowSrcFollowsTheGraph) {
  const layout::Graph graph = layout::ParseTable(ReadFile(kRoot / "docs/dependencies.md"));
  const auto includes = layout::ScanIncludes(kRoot / "src");
  // The same guard for the scan: an empty include list yields no faults and would look like
  // success.
  ASSERT_GT(includes.size(), 100u);
  const auto faults = layout::CheckIncludes(kRoot / "src", includes, graph);
  EXPECT_TRUE(faults.empty()) << Lines(faults) << kHowToFix;
}

TEST(DependencyGraph, EveryFolderLibraryLinksExactlyWhatItIncludes) {
  const auto faults = layout::CheckLinks(kRoot / "src", layout::ScanIncludes(kRoot / "src"));
  EXPECT_TRUE(faults.empty()) << Lines(faults) << kHowToFix;
}

// FolderOf and LibraryOf work on the text alone, so these paths need not exist on disk.
TEST(DependencyGraph, FoldersOfPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"platform/ui/button.h", "platform/ui"}, {"content/demos/sandbox.h", "content/demos"},
      {"content/scenes.h", "content"},         {"save/save_text.h", "save"},
      {"run/settings_start_game.cpp", "run"},  {"content/zombies/run_scenes.cpp", "content/zombies"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(layout::FolderOf(path), folder) << path;
  EXPECT_EQ(layout::LibraryOf("platform/ui"), "tf_ui");
  EXPECT_EQ(layout::LibraryOf("content/demos"), "tf_content");
}

// The first two rows are well formed and become edges, closing a loop. The engine row and the row
// with a blank reason go to errors in table order and add no edge.
TEST(DependencyGraph, BadRowsAndCyclesAreReported) {
  const layout::Graph graph = layout::ParseTable(
      "| from | to | why |\n|---|---|---|\n"
      "| `store` | `save` | money persists |\n"
      "| `save` | `store` | a loop |\n"
      "| `platform/ui` | `run` | the engine reaching up |\n"
      "| `run` | `store` | |\n");
  // Must be an ASSERT, because the next lines index both entries.
  ASSERT_EQ(graph.errors.size(), 2u) << Lines(graph.errors);
  EXPECT_NE(graph.errors[0].find("engine never includes game code"), std::string::npos);
  EXPECT_NE(graph.errors[1].find("needs a folder"), std::string::npos);
  // Starts at save although the store row comes first, because FindCycle tries folders in sorted
  // order.
  EXPECT_EQ(layout::FindCycle(graph), "save -> store -> save");
}

// A small src/ tree with the faults the checker exists for.
class SmallTree : public ::testing::Test {
 protected:
  // Gives each test a fresh folder of its own, so files written by one are not scanned by another.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "threefold-layout-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the buffer must be writable and
    // root_ can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // scan reads it.
    std::ofstream(root_ / path) << text;
  }
  fs::path root_;
};

// Lines that must stay silent are here too: button.h may include platform/core by the second row,
// and run.h may include platform/ui by the first.
TEST_F(SmallTree, IncludesAgainstTheGraphAreReportedWithFileAndLine) {
  Write("platform/core/object.h", "#pragma once\n");
  Write("platform/ui/button.h", "#include \"platform/core/object.h\"\n#include \"run/run.h\"\n");
  Write("run/run.h", "#include \"store/store.h\"\n#include \"platform/ui/button.h\"\n");
  Write("store/store.h", "#include \"run/run.h\"\n#include \"store/missing.h\"\n");
  Write("content/demos/a.cpp", "#include \"content/zombies/b.h\"\n");
  Write("content/zombies/b.h", "#pragma once\n");
  const layout::Graph graph = layout::ParseTable(
      "| `*` | `platform/*` | the engine |\n| `platform/*` | `platform/core` | objects |\n"
      "| `run` | `store` | the run books into the store |\n");
  const auto faults = layout::CheckIncludes(root_, layout::ScanIncludes(root_), graph);
  // The order is part of the check: files sorted by path, then line by line. The two content
  // folders share a library but still need a row between them. For store/missing.h the existence
  // check comes first, so it is reported even though a folder may include itself.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "content/demos/a.cpp:1: includes \"content/zombies/b.h\" (content/demos -> content/zombies "
                        "is not in the graph)",
                        "platform/ui/button.h:2: includes \"run/run.h\" (platform/ui -> run is not in the graph)",
                        "store/store.h:1: includes \"run/run.h\" (store -> run is not in the graph)",
                        "store/store.h:2: includes \"store/missing.h\", which is not a path below src/",
                    }));
}

// The save, core and online lists match their includes and must give no fault; only store is
// wrong, once in each direction.
TEST_F(SmallTree, LinksMustMatchTheIncludes) {
  Write("save/CMakeLists.txt", "tf_library(tf_save SOURCES a.cpp DEPS tf_core)\n");
  Write("save/a.cpp", "#include \"platform/core/object.h\"\n");
  Write("platform/core/CMakeLists.txt", "tf_library(tf_core SOURCES object.cpp)\n");
  Write("platform/core/object.h", "#pragma once\n");
  Write("online/CMakeLists.txt", "tf_library(tf_online SOURCES o.cpp DEPS tf_core)\n");
  Write("online/o.cpp", "#include \"platform/core/object.h\"\n");
  // Links online without using it (the comment's tf_save does not count), uses save unlinked.
  Write("store/CMakeLists.txt", "# tf_save\ntf_library(tf_store SOURCES s.cpp DEPS tf_core tf_online)\n");
  Write("store/s.cpp", "#include \"save/a.h\"\n#include \"platform/core/object.h\"\n");
  Write("save/a.h", "#pragma once\n");
  const auto faults = layout::CheckLinks(root_, layout::ScanIncludes(root_));
  // For one library, CheckLinks lists missing links before surplus ones.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "store/CMakeLists.txt: tf_store includes tf_save's headers but does not link it",
                        "store/CMakeLists.txt: tf_store links tf_online but includes none of its headers",
                    }));
}

}  // namespace
