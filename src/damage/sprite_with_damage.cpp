/*
 * Keeps a registry of damaged copies of sprites and textures, each entry tying a source to a
 * created object, a group and the list of damage ids painted on it. Create paints a new damage on
 * the current image and on the source's earlier copies in that group, so combinations exist before
 * they are asked for. GetCreated then picks the copy that adds one more id to what is shown. The
 * entries sit in one vector, and two indexes, by source and by created object, hold positions in
 * it, so entries are only appended or cleared together.
 */
#include "damage/sprite_with_damage.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"

namespace game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Without the blanks at either end. A plain scan: the registry trims a few short ids for every copy.
std::string Trimmed(std::string_view s) {
  // A string of blanks only lets first run up to end and gives an empty result. For two blanks,
  // "up" and one blank, first is 2 and end is 4.
  size_t first = 0, end = s.size();
  while (first < end && IsBlank(s[first])) ++first;
  while (end > first && IsBlank(s[end - 1])) --end;
  return std::string(s.substr(first, end - first));
}

std::shared_ptr<engine::Texture2D> CopyTexture(const engine::Texture2D& src, std::string name) {
  const bool mips = SpriteWithDamage::generateMipMaps && src.mipmapCount() > 1;
  return src.Clone(std::move(name), mips, false);
}

// The constructors take plain pointers. This adds the shared pointer through which the entry owns
// the created object.
ObjectDamage Owning(ObjectDamage entry, std::shared_ptr<engine::Object> copy) {
  entry.copy = std::move(copy);
  return entry;
}

}  // namespace

// ---- ObjectDamage ----

ObjectDamage::ObjectDamage(engine::Object* source_, engine::Object* created_, std::string_view group_,
                           std::string_view idDamage)
    : source(source_), created(created_), listID{Trimmed(idDamage)}, group(Trimmed(group_)) {}

// Extends an earlier copy's ids with the new one at the end: [a, b] plus c gives [a, b, c].
ObjectDamage::ObjectDamage(engine::Object* source_, engine::Object* created_, std::string_view group_,
                           std::string_view idDamage, const ObjectDamage& damagesSource)
    : source(source_), created(created_), group(Trimmed(group_)) {
  const std::string id = Trimmed(idDamage);
  listID.reserve(damagesSource.listID.size() + 1);
  for (const std::string& old : damagesSource.listID) {
    // A repeated id is logged and moved to the end instead of being listed twice: [a, b] plus a
    // gives [b, a].
    if (old == id) {
      engine::Log::Error("#512484 ObjectDamage:\nИдентификатор уже существует - " + id);
      continue;
    }
    listID.push_back(old);
  }
  listID.push_back(id);
}

// Entries hold sprites and textures alike, so these four accessors return null when the object is
// of the other kind.
engine::Texture2D* ObjectDamage::sourceTexture() const { return dynamic_cast<engine::Texture2D*>(source.Get()); }
engine::Texture2D* ObjectDamage::texture() const { return dynamic_cast<engine::Texture2D*>(created.Get()); }
engine::Sprite* ObjectDamage::sourceSprite() const { return dynamic_cast<engine::Sprite*>(source.Get()); }
engine::Sprite* ObjectDamage::sprite() const { return dynamic_cast<engine::Sprite*>(created.Get()); }

bool ObjectDamage::CheckID(std::string_view id) const { return HasTrimmed(Trimmed(id)); }

// Compares exactly, so the argument must be trimmed already. The stored ids are, since both
// constructors trim them.
bool ObjectDamage::HasTrimmed(std::string_view id) const { return std::ranges::find(listID, id) != listID.end(); }

std::string ObjectDamage::GetListID() const {
  std::string out;
  for (const std::string& id : listID) out += "[" + id + "]";
  return out;
}

// Matches a copy of x that bears idNext and every id in ids. Blank ids are ignored, and further
// ids on the copy do not rule it out. The group is compared as given, so the caller trims it.
bool ObjectDamage::IsCopy(const engine::Object* x, const std::vector<std::string>& ids, std::string_view idNext,
                          std::string_view group_) const {
  if (group != group_ || !x || source.Get() != x || !CheckID(idNext)) return false;
  return std::ranges::all_of(ids, [&](const std::string& id) { return Trimmed(id).empty() || CheckID(id); });
}

// Stricter than the list form: the copy must bear this one damage and no other.
bool ObjectDamage::IsCopy(const engine::Object* x, std::string_view idDamage, std::string_view group_) const {
  return group == group_ && x && source.Get() == x && listID.size() == 1 && listID[0] == Trimmed(idDamage);
}

bool ObjectDamage::IsCreated(const engine::Object* x, std::string_view idDamage, std::string_view group_) const {
  if (group != group_ || !x) return false;
  return (source.Get() == x || created.Get() == x) && CheckID(idDamage);
}

// The same question as IsCreated for an id already trimmed, which spares Create a new string for
// every entry it looks at.
bool ObjectDamage::IsCreatedTrimmed(const engine::Object* x, std::string_view id, std::string_view group_) const {
  return x && group == group_ && (source.Get() == x || created.Get() == x) && HasTrimmed(id);
}

// ---- registry ----

void SpriteWithDamage::Clear() {
  // The indexes store positions in this vector, so they must be emptied with it. Copies that
  // nothing else shares are released here.
  sprites_.clear();
  sprites_.shrink_to_fit();
  bySource_.Clear();
  byCreated_.Clear();
  ForgetStampPlans();
}

bool SpriteWithDamage::AddDamage(ObjectDamage damage) {
  // A refused entry is destroyed with its share of the copy, so a caller that still needs the
  // object must hold its own, as MakePiece does.
  if (static_cast<int>(sprites_.size()) >= maxSprites) {
    engine::Log::Warning("SpriteWithDamage: Превышение кол-ва спрайтов;\n Кол-во спрайтов должно быть меньше " +
                         std::to_string(maxSprites));
    return false;
  }
  // Reserving the full limit up front means push_back does not reallocate. Create relies on this
  // when it holds a reference to an old entry while adding new ones.
  if (sprites_.capacity() == 0) {
    sprites_.reserve(maxSprites);
  }
  // The entry goes in first, because its position and the ids for both indexes are read from the
  // stored element.
  sprites_.push_back(std::move(damage));
  const auto at = static_cast<uint32_t>(sprites_.size() - 1);
  bySource_.Add(sprites_.back().source.raw_id(), at);
  byCreated_.Add(sprites_.back().created.raw_id(), at);
  return true;
}

std::shared_ptr<engine::Sprite> SpriteWithDamage::CopySprite(const engine::Sprite& source) {
  if (!source.texture()) return nullptr;
  const engine::Texture2D& src = *source.texture();
  std::string name = std::to_string(numCopySprite) + "." + source.name();
  auto tex = CopyTexture(src, name);
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  // Sprite::Create takes the pivot as a fraction, while the source gives pixels: 32 in a width of
  // 128 becomes 0.25.
  const engine::Vector2 pivot{source.pivot().x / w, source.pivot().y / h};
  auto sprite = engine::Sprite::Create(std::move(tex), {0, 0, w, h}, pivot, source.pixelsPerUnit(), source.border(),
                                       std::move(name), false);
  // Advanced only after a copy has been made, so successive copies get different number prefixes
  // in their names.
  ++numCopySprite;
  return sprite;
}

// Adds one copy with the new damage alone, then one for every earlier copy of the source in the
// group. Starting from a clean source, a gives [a], b adds [b] and [a, b], and c adds [c], [a, c],
// [b, c] and [a, b, c]. Three damages thus take seven entries, and the count roughly doubles with
// each further id.
bool SpriteWithDamage::Create(engine::Sprite* current, std::string_view group, std::string_view id,
                              const Method& createDamages, engine::Vector2 position) {
  if (!current || !current->texture()) return false;
  const std::string g = Trimmed(group), trimmedId = Trimmed(id);
  const int32_t currentId = current->GetInstanceID();
  // Refuses a damage already registered for this sprite in the group, whether the sprite is the
  // source of that entry or its copy.
  for (const EntryIndex* index : {&bySource_, &byCreated_})
    for (uint32_t i = index->First(currentId); i != EntryIndex::kNone; i = index->Next(i))
      if (sprites_[i].IsCreatedTrimmed(current, trimmedId, g)) return false;
  // Marks where the old entries end. Without this bound the loop below would also walk the entries
  // it has just added.
  const size_t before = sprites_.size();
  engine::Sprite* source = GetSourceSprite(current);
  if (!source) source = current;
  const int32_t sourceId = source->GetInstanceID();
  std::shared_ptr<engine::Sprite> copy = CopySprite(*current);
  if (!copy) return false;
  if (createDamages) createDamages(*copy->texture(), position);
  AddDamage(Owning(ObjectDamage(source, copy.get(), g, trimmedId), copy));
  // The source's entries grow as copies are added, at the end: the ones made before this call come
  // first.
  for (uint32_t i = bySource_.First(sourceId); i != EntryIndex::kNone && i < before; i = bySource_.Next(i)) {
    // The registry is reserved to its capacity, so references into it stay valid while it grows.
    const ObjectDamage& old = sprites_[i];
    // The chain is found by instance id, so the live source is compared as well. Copies that
    // already bear the id need no further version.
    if (old.group != g || old.source.Get() != source || old.HasTrimmed(trimmedId)) continue;
    engine::Sprite* oldCopy = old.sprite();
    if (!oldCopy) continue;
    std::shared_ptr<engine::Sprite> next = CopySprite(*oldCopy);
    if (!next) continue;
    if (createDamages) createDamages(*next->texture(), position);
    AddDamage(Owning(ObjectDamage(source, next.get(), g, trimmedId, sprites_[i]), next));
  }
  return true;
}

bool SpriteWithDamage::Create(engine::Texture2D* current, std::string_view group, std::string_view id,
                              const Method& createDamages, engine::Vector2 position) {
  if (!current) return false;
  const std::string g = Trimmed(group), trimmedId = Trimmed(id);
  for (const ObjectDamage& d : sprites_)
    if (d.IsCreatedTrimmed(current, trimmedId, g)) return false;
  const size_t before = sprites_.size();
  engine::Texture2D* source = GetSourceTexture(current);
  if (!source) source = current;
  // Copies one texture, paints it if a painter was given, and applies the pixels once. Both the
  // first copy and the combinations go through it.
  auto paintCopy = [&](const engine::Texture2D& from) {
    auto copy = CopyTexture(from, "d." + from.name());
    if (createDamages) createDamages(*copy, position);
    copy->Apply();
    return copy;
  };
  auto copy = paintCopy(*current);
  AddDamage(Owning(ObjectDamage(source, copy.get(), g, trimmedId), copy));
  // The texture form scans the vector by position instead of using the source index, with the same
  // bound on old entries.
  for (size_t i = 0; i < before; ++i) {
    const ObjectDamage& old = sprites_[i];
    if (old.group != g || old.source.Get() != source || old.HasTrimmed(trimmedId) || !old.texture()) continue;
    auto next = paintCopy(*old.texture());
    AddDamage(Owning(ObjectDamage(source, next.get(), g, trimmedId, sprites_[i]), next));
  }
  return true;
}

// Answers for two kinds of input in one pass: a source gets its copy with the single id, and a
// copy gets one with its own ids plus the next. If nothing fits, current comes back unchanged, so
// callers compare the result with what they passed in.
engine::Object* SpriteWithDamage::GetCreated(engine::Object* current, std::string_view idNext, std::string_view group) {
  if (!current) return nullptr;
  const std::string g = Trimmed(group), next = Trimmed(idNext);
  const ObjectDamage* shown = nullptr;
  for (const ObjectDamage& d : sprites_) {
    // Entries of other groups are passed over, so a sprite that is a copy in one group can act as
    // a source in another. That is how a cut piece can be filed under a wounded sprite.
    if (d.group == g && d.created.Get() == current) {
      shown = &d;
      break;
    }
    if (d.IsCopy(current, next, g)) return d.created.Get() ? d.created.Get() : current;
  }
  if (!shown) return current;
  // The damage is already on the image shown, so there is nothing further to look up.
  if (shown->CheckID(next)) return current;
  engine::Object* source = shown->source.Get();
  // From the copy shown back to its source, then on to the combination: [a] with next b looks for
  // an entry bearing both. The first match in registry order wins.
  for (const ObjectDamage& d : sprites_)
    if (d.IsCopy(source, shown->listID, next, g) && d.created.Get()) return d.created.Get();
  return current;
}

engine::Sprite* SpriteWithDamage::GetSprite(engine::Sprite* sprite, std::string_view idNext, std::string_view group) {
  return dynamic_cast<engine::Sprite*>(GetCreated(sprite, idNext, group));
}

engine::Texture2D* SpriteWithDamage::GetTexture(engine::Texture2D* texture, std::string_view idNext,
                                                std::string_view group) {
  return dynamic_cast<engine::Texture2D*>(GetCreated(texture, idNext, group));
}

// A sprite that is not a registered copy counts as its own source. For a registered copy the
// result is null if the source is gone.
engine::Sprite* SpriteWithDamage::GetSourceSprite(engine::Sprite* sprite) {
  if (const ObjectDamage* d = GetDamage(sprite)) return d->sourceSprite();
  return sprite;
}

// Unlike the sprite form, this returns null for an unregistered texture, so Create puts the
// texture itself in its place.
engine::Texture2D* SpriteWithDamage::GetSourceTexture(engine::Texture2D* texture) {
  if (const ObjectDamage* d = GetDamage(texture)) return d->sourceTexture();
  return nullptr;
}

// The id only leads to candidates, and the pointer comparison confirms the object. The result
// points into the registry and does not outlive a Clear.
const ObjectDamage* SpriteWithDamage::GetDamage(const engine::Object* created) {
  if (!created) return nullptr;
  for (uint32_t i = byCreated_.First(created->GetInstanceID()); i != EntryIndex::kNone; i = byCreated_.Next(i))
    if (sprites_[i].created.Get() == created) return &sprites_[i];
  return nullptr;
}

// Gives the caller a share of a registered texture, which then survives a Clear. Null if the
// texture is not registered as a copy.
std::shared_ptr<engine::Texture2D> SpriteWithDamage::SharedTexture(const engine::Texture2D* created) {
  const ObjectDamage* d = GetDamage(created);
  return d ? std::dynamic_pointer_cast<engine::Texture2D>(d->copy) : nullptr;
}

engine::Vector2 SpriteWithDamage::PositionToPixels(engine::Vector2 position, const engine::Sprite& sprite) {
  const float ppu = sprite.pixelsPerUnit();
  // y is flipped to count from the top, as cutting needs. With 100 pixels per unit, pivot (32, 32)
  // and height 64, the point (0.1, 0.2) gives x = 42 and y = 64 - 52 = 12.
  return {position.x * ppu + sprite.pivot().x, sprite.rect().height - (position.y * ppu + sprite.pivot().y)};
}

}  // namespace game
