/*
 * Checks the data side of animation, without playing anything: the hash behind state names, the
 * evaluation of curves, and the parsing of controller text into parameters, clips, layers and
 * transitions. Names that refer to other parts come out of the parser as indexes or pointers, and
 * the tests compare those. Text that is no controller at all gives null, while a bad part inside a
 * usable controller is dropped with a log message and the rest is kept.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/anim_hash.h"
#include "platform/anim/clip.h"

namespace {

using engine::AnimHash;
using engine::AnimProperty;
using engine::Controller;
using engine::Curve;

TEST(AnimHash, IsStableFnv1aOfTheUtf8Bytes) {
  EXPECT_EQ(AnimHash(""), static_cast<int32_t>(2166136261u));
  // The 32-bit hash is kept as a signed number. This one has its top bit set, so it is negative,
  // and the expected value needs the same cast.
  EXPECT_EQ(AnimHash("a"), static_cast<int32_t>(0xe40c292cu));
  EXPECT_EQ(AnimHash("foobar"), static_cast<int32_t>(0xbf9cf968u));
  // Cyrillic names hash their UTF-8 bytes, so a name typed in code matches the file's.
  EXPECT_EQ(engine::Animator::StringToHash("Идти"), AnimHash("\xD0\x98\xD0\xB4\xD1\x82\xD0\xB8"));
  EXPECT_NE(AnimHash("Идти"), AnimHash("Удар"));
}

TEST(Curve, LinearAndStepKeys) {
  Curve c;
  c.property = AnimProperty::PositionX;
  // Each key is time, value and a step flag, and the flag governs the stretch after its key. From
  // 1 to 2 the value therefore holds at 10 and jumps to 20 at 2, while 2.5 is half way from 20
  // down to 0. Outside the keys the first or last value holds.
  c.keys = {{0, 0, false}, {1, 10, true}, {2, 20, false}, {3, 0, false}};
  struct Case {
    float t, want;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {1.5f, 10}, {1.99f, 10}, {2, 20}, {2.5f, 10}, {3, 0}, {9, 0}};
  for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.want) << "t=" << k.t;

  Curve active;  // discrete properties never stop half way
  // Interpolation would give 0.1 at time 0.9; an on/off property keeps its 1 until the next key is
  // reached.
  active.property = AnimProperty::Active;
  active.keys = {{0, 1, false}, {1, 0, false}};
  EXPECT_FLOAT_EQ(active.Evaluate(0.9f), 1);
  EXPECT_FLOAT_EQ(active.Evaluate(1), 0);
}

// Both states use the same clip, but the second one overrides its loop flag. The default names the
// second state, so a parser that simply took the first would be noticed.
constexpr const char* kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 1.5},
    {"name": "Strike", "type": "trigger"},
    {"name": "Walk", "type": "bool", "default": true},
    {"name": "Mode", "type": "int", "default": 2}
  ],
  "clips": {
    "Idle": {"loop": true, "curves": [
      {"path": "Upper", "property": "rotation", "keys": [[0, 0], [1, 0]]},
      {"path": "Upper/Lower", "property": "position.x", "keys": [{"time": 0, "value": 1, "step": true}, [0.5, 2, "step"]]}
    ], "events": [{"time": 0.5, "function": "Hit", "int": 4}]}
  },
  "layers": [{
    "name": "Base", "default": "Идти",
    "states": [
      {"name": "Стоять", "tag": "Calm", "clip": "Idle"},
      {"name": "Идти", "clip": "Idle", "speed": 2, "speedParameter": "Speed", "loop": false}
    ],
    "transitions": [
      {"from": "*", "to": "Стоять", "conditions": [{"parameter": "Strike", "mode": "if"}], "duration": 0.25},
      {"from": "Идти", "to": "Стоять", "exitTime": 0.9, "duration": 1.5, "fixedDuration": true, "offset": 0.1},
      {"from": "Стоять", "to": "Идти", "conditions": [{"parameter": "Mode", "mode": "greater", "value": 3}]}
    ]
  }]
})";

TEST(Controller, ParsesParametersStatesClipsAndTransitions) {
  auto c = animtest::Parse(kController);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->parameters.size(), 4u);
  EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 1.5f);
  EXPECT_EQ(c->parameters[1].type, engine::AnimParamType::Trigger);
  EXPECT_TRUE(c->parameters[2].defaultBool);
  EXPECT_EQ(c->parameters[3].defaultInt, 2);

  ASSERT_EQ(c->layers.size(), 1u);
  const engine::AnimLayer& l = c->layers[0];
  // The default is stored as an index into the layer's states, not as a name.
  EXPECT_EQ(l.defaultState, 1);
  // Lookup takes the hash of the short name or of "Layer.State". An unknown name and a layer out
  // of range both give -1.
  EXPECT_EQ(c->FindState(0, AnimHash("Идти")), 1);
  EXPECT_EQ(c->FindState(0, AnimHash("Base.Стоять")), 0);
  EXPECT_EQ(c->FindState(0, AnimHash("Бежать")), -1);
  EXPECT_EQ(c->FindState(1, AnimHash("Идти")), -1);

  const engine::AnimState& idle = l.states[0];
  EXPECT_EQ(idle.tagHash, AnimHash("Calm"));
  EXPECT_TRUE(idle.loop);          // from the clip
  EXPECT_FALSE(l.states[1].loop);  // the state's own flag wins
  // Index of the "Speed" parameter; -1 would mean that there is none.
  EXPECT_EQ(l.states[1].speedParameter, 0);
  ASSERT_TRUE(idle.clip);
  // The clip's length is the latest key among its curves: the rotation ends at 1, the position
  // already at 0.5.
  EXPECT_FLOAT_EQ(idle.clip->length, 1);  // from the last key
  ASSERT_EQ(idle.clip->curves.size(), 2u);
  // 0.7 lies behind this curve's last key, so its value of 2 holds.
  EXPECT_FLOAT_EQ(idle.clip->curves[1].Evaluate(0.7f), 2);
  ASSERT_EQ(idle.clip->events.size(), 1u);
  // The argument is a variant; std::get throws if the parser stored another type, which fails the
  // test.
  EXPECT_EQ(std::get<int>(idle.clip->events[0].argument), 4);

  ASSERT_EQ(l.transitions.size(), 3u);
  // "*" turns into a marker value instead of a state index.
  EXPECT_EQ(l.transitions[0].from, engine::AnimTransition::kAnyState);
  EXPECT_FALSE(l.transitions[0].hasExitTime);
  const engine::AnimTransition& exit = l.transitions[1];
  EXPECT_TRUE(exit.hasExitTime);
  EXPECT_FLOAT_EQ(exit.exitTime, 0.9f);
  EXPECT_TRUE(exit.fixedDuration);
  EXPECT_FLOAT_EQ(exit.offset, 0.1f);
  EXPECT_EQ(l.transitions[2].conditions[0].mode, engine::ConditionMode::Greater);
}

TEST(Controller, RejectsTextThatIsNotAController) {
  // The list goes from text that is not JSON, through JSON of the wrong shape, to a layer without
  // states.
  for (const char* text :
       {"", "not json", "[1, 2]", "{}", R"({"layers": [{"name": "Base", "states": []}]})", R"({"layers": "Base"})"}) {
    // A fresh capture for each text, so a message from an earlier one cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(Controller::Parse(text, "broken.json"), nullptr) << text;
    EXPECT_TRUE(log.Contains("Controller 'broken.json'")) << text;
  }
}

// One text holds many separate mistakes, each of which may cost only the part it sits in. The
// counts show what is left, and the loop at the end wants a message for each kind of mistake it
// lists.
TEST(Controller, SkipsBadPartsAndKeepsTheRest) {
  engine::LogCapture log;
  auto c = Controller::Parse(R"({
    "parameters": [{"name": "On", "type": "bool"}, {"name": "X", "type": "vector"}, {"type": "int"},
                   {"name": "On", "type": "float"}],
    "clips": {"A": {"curves": [
      {"path": "", "property": "colour", "keys": [[0, 1]]},
      {"path": "", "property": "scale.x", "keys": [[0, 1], ["late", 2], [1, "big"], [2]]},
      {"path": "", "property": "sprite", "keys": [[0, "missing"]]}
    ]}},
    "layers": [{"name": "Base", "default": "Nowhere", "states": [
      {"name": "A", "clip": "A"}, {"name": "A"}, {"name": "B", "clip": "Missing", "speedParameter": "On"}],
      "transitions": [
        {"from": "A", "to": "C", "conditions": [{"parameter": "On", "mode": "if"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Off", "mode": "if"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "greater", "value": 1}]},
        {"from": "A", "to": "B"},
        {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "ifNot"}]}
      ]}]
  })",
                             "parts.json");
  ASSERT_NE(c, nullptr);
  // An unknown type, a missing name and a repeated name each drop an entry, which leaves the first
  // "On".
  EXPECT_EQ(c->parameters.size(), 1u);
  const engine::AnimLayer& l = c->layers[0];
  // The second "A" is dropped as a duplicate, so "B" moves up to index 1. It keeps its place
  // although its clip is missing.
  ASSERT_EQ(l.states.size(), 2u);
  // "Nowhere" does not exist, so the first state becomes the default.
  EXPECT_EQ(l.defaultState, 0);
  EXPECT_EQ(l.states[1].speedParameter, -1);  // a bool cannot scale speed
  EXPECT_FALSE(l.states[1].clip);
  ASSERT_EQ(l.states[0].clip->curves.size(), 1u);  // the bad property and the sprite-less curve are gone
  // Of the four keys only [0, 1] has both a numeric time and a numeric value.
  EXPECT_EQ(l.states[0].clip->curves[0].keys.size(), 1u);
  ASSERT_EQ(l.transitions.size(), 1u);  // only the well-formed one
  EXPECT_EQ(l.transitions[0].conditions[0].mode, engine::ConditionMode::IfNot);
  for (const char* w : {"unknown type 'vector'", "declared twice", "unknown property 'colour'", "sprite 'missing'",
                        "unknown default state 'Nowhere'", "unknown clip 'Missing'", "names an unknown state",
                        "unknown parameter 'Off'", "does not fit parameter 'On'", "neither conditions nor an exit"})
    EXPECT_TRUE(log.Contains(w)) << w;
}

// The layers list "A" and "B" in opposite order, so an index looked up in the wrong layer comes
// out wrong: "A" is 0 in Base and 1 in Top.
TEST(Controller, StateNamesAreLookedUpInTheirOwnLayer) {
  engine::LogCapture log;
  auto c = Controller::Parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "layers": [
      {"name": "Base", "default": "A", "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
       "transitions": [{"from": "A", "to": "C", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Top", "default": "A", "states": [{"name": "B"}, {"name": "A"}],
       "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]},
                       {"from": "A", "to": "C", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]
  })",
                             "layers.json");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->layers.size(), 2u);
  EXPECT_EQ(c->layers[0].defaultState, 0);
  ASSERT_EQ(c->layers[0].transitions.size(), 1u);
  // "C" is the third state of Base.
  EXPECT_EQ(c->layers[0].transitions[0].to, 2);
  const engine::AnimLayer& top = c->layers[1];
  EXPECT_EQ(top.defaultState, 1);
  ASSERT_EQ(top.transitions.size(), 1u);  // "C" is only in the other layer
  // Looked up in Base, this pair would be 0 and 1 instead of 1 and 0.
  EXPECT_EQ(top.transitions[0].from, 1);
  EXPECT_EQ(top.transitions[0].to, 0);
  EXPECT_TRUE(log.Contains("transition 'A' -> 'C' in layer 'Top' names an unknown state"));
}

}  // namespace
