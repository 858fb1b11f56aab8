// Material: a named drawing program plus the values of the properties that program declares
// (int, float, vector, colour, texture). Reading a property the program does not declare gives
// 0 / none; writing one does nothing. Every effective change bumps changeCount(), which the
// per-renderer composite cache compares.
//
// MaterialProgram: the code side of a material. It declares its properties and may compose the
// texture a renderer draws on the CPU (see SpriteRenderer: the composite is cached per renderer and
// rebuilt at most once per frame). Programs are registered once per process by name;
// "Sprites/Default" draws the sprite as it is, tinted by "_Color".
// Ownership of materials: see platform/resources/asset_store.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace engine {

enum class MaterialPropertyType { Int, Float, Vector, Color, Texture };

struct MaterialValue {
  int i = 0;
  float f = 0;
  Vector4 v{};
  Color c = Color::Clear();
  std::shared_ptr<Texture2D> texture;
};

class Material;

class MaterialProgram {
 public:
  struct Property {
    std::string name;
    MaterialPropertyType type;
    MaterialValue defaultValue{};
  };
  MaterialProgram(std::string name, std::vector<Property> properties);
  virtual ~MaterialProgram() = default;

  const std::string& name() const { return name_; }
  const std::vector<Property>& properties() const { return properties_; }
  // Index into properties(), or -1.
  int FindProperty(std::string_view name, MaterialPropertyType type) const;
  int FindProperty(std::string_view name) const;

  // True when the program builds the drawn texture on the CPU through Compose.
  virtual bool composes() const { return false; }
  // Paints the composite. `out` arrives sized to the sprite's rect and holding its pixels.
  // Called at most once per frame per renderer, only after the sprite, its pixels or the material changed.
  virtual void Compose(const Sprite& /*sprite*/, const Material& /*material*/, Texture2D& /*out*/) const {}
  // The colour multiplied into the renderer's tint.
  virtual Color Tint(const Material& material) const;

  // The process-wide table of programs by name.
  static void Register(std::shared_ptr<const MaterialProgram> program);
  static std::shared_ptr<const MaterialProgram> Find(std::string_view name);
  static std::shared_ptr<const MaterialProgram> Default();
  static constexpr const char* kDefaultName = "Sprites/Default";

 private:
  std::string name_;
  std::vector<Property> properties_;
};

class Material : public Object {
 public:
  // An unknown program name logs a warning and uses the default program.
  static std::shared_ptr<Material> Create(std::string_view programName, std::string name = {});
  static std::shared_ptr<Material> Create(std::shared_ptr<const MaterialProgram> program, std::string name = {});
  // The engine's default sprite material (one per engine, kept in its asset store).
  static Material* DefaultSprite();
  // A new material with this one's program and values. keep = false: owned only by the returned
  // shared_ptr (a renderer's own instance dies with its renderer).
  std::shared_ptr<Material> Clone(std::string name = {}, bool keep = true) const;

  explicit Material(std::shared_ptr<const MaterialProgram> program);
  ~Material() override;

  const MaterialProgram& program() const { return *program_; }
  const std::shared_ptr<const MaterialProgram>& sharedProgram() const { return program_; }
  bool HasProperty(std::string_view name) const { return program_->FindProperty(name) >= 0; }

  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Texture2D* GetTexture(std::string_view name) const;
  void SetInt(std::string_view name, int v);
  void SetFloat(std::string_view name, float v);
  void SetVector(std::string_view name, Vector4 v);
  void SetColor(std::string_view name, Color c);
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t);

  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }

  uint64_t changeCount() const { return changes_; }

 private:
  const MaterialValue* Value(std::string_view name, MaterialPropertyType type) const;
  MaterialValue* MutableValue(std::string_view name, MaterialPropertyType type);
  std::shared_ptr<const MaterialProgram> program_;
  std::vector<MaterialValue> values_;
  uint64_t changes_ = 0;
};

}  // namespace engine
