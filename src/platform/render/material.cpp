/*
 * Keeps a table of drawing programs shared by the whole process and implements materials on top of
 * it. A material holds a shared, const program and its own value list, which runs parallel to the
 * program's property list: index i in one belongs to index i in the other. Typed getters and
 * setters ask the program for that index by name and type, then touch only the material's values.
 * Access to the table is locked; a material's own values are not.
 */
#include "platform/render/material.h"

#include <map>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/holes_program.h"
#include "platform/resources/asset_store.h"

namespace engine {

namespace {
// mu guards byName. std::less<> lets Find search by string_view without building a std::string.
struct ProgramTable {
  std::mutex mu;
  std::map<std::string, std::shared_ptr<const MaterialProgram>, std::less<>> byName;
};
// MaterialValue's colour starts as clear, which would multiply a tint down to nothing, so "_Color"
// needs an explicit white default.
MaterialValue WhiteValue() {
  MaterialValue v;
  v.c = Color::White();
  return v;
}
// Filled inside a static's initialiser, which C++ runs once even with several threads, so the
// filling needs no lock. The table is never deleted and so stays usable while other statics are
// destroyed.
ProgramTable& Programs() {
  static ProgramTable* t = [] {
    auto* table = new ProgramTable;
    table->byName[MaterialProgram::kDefaultName] = std::make_shared<MaterialProgram>(
        MaterialProgram::kDefaultName,
        std::vector<MaterialProgram::Property>{{"_Color", MaterialPropertyType::Color, WhiteValue()},
                                               {"_MainTex", MaterialPropertyType::Texture, {}}});
    table->byName[HolesProgram::kName] = std::make_shared<HolesProgram>(HolesProgram::kName, 8);
    table->byName[HolesProgram::kName16] = std::make_shared<HolesProgram>(HolesProgram::kName16, 16);
    return table;
  }();
  return *t;
}
}  // namespace

MaterialProgram::MaterialProgram(std::string name, std::vector<Property> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {}

// Name and type must both match, so SetFloat on a colour property finds nothing and changes
// nothing.
int MaterialProgram::FindProperty(std::string_view name, MaterialPropertyType type) const {
  for (size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].type == type && properties_[i].name == name) return static_cast<int>(i);
  return -1;
}

int MaterialProgram::FindProperty(std::string_view name) const {
  for (size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The check is needed because GetColor gives clear for an undeclared property, which would make
// the sprite vanish.
Color MaterialProgram::Tint(const Material& material) const {
  return material.HasProperty("_Color") ? material.GetColor("_Color") : Color::White();
}

// A name already in the table is replaced; materials built earlier keep the old program through
// their own shared_ptr.
void MaterialProgram::Register(std::shared_ptr<const MaterialProgram> program) {
  if (!program) return;
  ProgramTable& t = Programs();
  std::lock_guard lock(t.mu);
  t.byName[program->name()] = std::move(program);
}

std::shared_ptr<const MaterialProgram> MaterialProgram::Find(std::string_view name) {
  ProgramTable& t = Programs();
  std::lock_guard lock(t.mu);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

std::shared_ptr<const MaterialProgram> MaterialProgram::Default() { return Find(kDefaultName); }

// A null program becomes the default, so program_ can be dereferenced without a check. Defaults
// are copied in property order, which sets up the shared index.
Material::Material(std::shared_ptr<const MaterialProgram> program)
    : program_(program ? std::move(program) : MaterialProgram::Default()) {
  for (const auto& p : program_->properties()) values_.push_back(p.defaultValue);
}

Material::~Material() { ReleaseAssetSlot(*this); }

std::shared_ptr<Material> Material::Create(std::string_view programName, std::string name) {
  auto program = MaterialProgram::Find(programName);
  if (!program)
    Log::Warning("Material: unknown drawing program \"" + std::string(programName) + "\"; using the default");
  return Create(std::move(program), std::move(name));
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<const MaterialProgram> program, std::string name) {
  auto m = std::make_shared<Material>(std::move(program));
  m->set_name(std::move(name));
  AssetStore::Keep(m);
  return m;
}

Material* Material::DefaultSprite() {
  // A Ref, not a pointer: it reads null once its engine is gone, and the next engine makes its own.
  static Ref<Material> current;
  if (Material* m = current.Get()) return m;
  if (!Engine::Current()) return nullptr;
  auto m = Create(MaterialProgram::Default(), "Sprites-Default");
  current = m.get();
  return m.get();
}

// The constructor fills in the defaults, then all values are overwritten. Textures are shared with
// the source, not duplicated, and the change count starts again at 0.
std::shared_ptr<Material> Material::Clone(std::string name, bool keep) const {
  auto m = std::make_shared<Material>(program_);
  m->values_ = values_;
  m->set_name(name.empty() ? name_ + " (Instance)" : std::move(name));
  if (keep)
    AssetStore::Keep(m);
  else
    AssetStore::RegisterShared(*m);
  return m;
}

const MaterialValue* Material::Value(std::string_view name, MaterialPropertyType type) const {
  int i = program_->FindProperty(name, type);
  return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
}

// Bumps the counter before the caller writes and without comparing, so setting an equal value also
// counts as a change.
MaterialValue* Material::MutableValue(std::string_view name, MaterialPropertyType type) {
  int i = program_->FindProperty(name, type);
  if (i < 0) return nullptr;
  ++changes_;
  return &values_[static_cast<size_t>(i)];
}

int Material::GetInt(std::string_view name) const {
  const MaterialValue* v = Value(name, MaterialPropertyType::Int);
  return v ? v->i : 0;
}
float Material::GetFloat(std::string_view name) const {
  const MaterialValue* v = Value(name, MaterialPropertyType::Float);
  return v ? v->f : 0.0f;
}
Vector4 Material::GetVector(std::string_view name) const {
  const MaterialValue* v = Value(name, MaterialPropertyType::Vector);
  return v ? v->v : Vector4{};
}
Color Material::GetColor(std::string_view name) const {
  const MaterialValue* v = Value(name, MaterialPropertyType::Color);
  return v ? v->c : Color::Clear();
}
// The pointer is borrowed: replacing the property's value may free the texture behind it.
Texture2D* Material::GetTexture(std::string_view name) const {
  const MaterialValue* v = Value(name, MaterialPropertyType::Texture);
  return v ? v->texture.get() : nullptr;
}
void Material::SetInt(std::string_view name, int value) {
  if (MaterialValue* v = MutableValue(name, MaterialPropertyType::Int)) v->i = value;
}
void Material::SetFloat(std::string_view name, float value) {
  if (MaterialValue* v = MutableValue(name, MaterialPropertyType::Float)) v->f = value;
}
void Material::SetVector(std::string_view name, Vector4 value) {
  if (MaterialValue* v = MutableValue(name, MaterialPropertyType::Vector)) v->v = value;
}
void Material::SetColor(std::string_view name, Color value) {
  if (MaterialValue* v = MutableValue(name, MaterialPropertyType::Color)) v->c = value;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
  if (MaterialValue* v = MutableValue(name, MaterialPropertyType::Texture)) v->texture = std::move(t);
}

}  // namespace engine
