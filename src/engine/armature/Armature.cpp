#include "engine/armature/Armature.h"

#include <map>
#include <set>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SheetReader.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {
namespace {
constexpr const char* kTag = "armature";

// Adds the armature's sprite sheet to the sprite-frame cache unless it is there already.
// Each sheet is remembered with one frame it gave, so it is read again only when that frame
// has since been taken out of the cache; a sheet that could not be read is reported once.
void ensureSpriteSheet(const std::string& armature, const ArmatureFileInfo& files) {
  static auto* sheets = new std::map<std::string, std::string>();  // sheet -> a frame; "": bad
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  auto known = sheets->find(files.spriteSheet);
  if (known != sheets->end() && (known->second.empty() || cache.hasSpriteFrame(known->second)))
    return;
  std::vector<SpriteFrameRecord> records;
  std::string error;
  Texture* texture = nullptr;
  if (!readSpriteSheet(files.spriteSheet, records, error)) {
    ENG_LOGE(kTag, "armature \"%s\": sprite sheet \"%s\" not read (%s); its bones show nothing",
             armature.c_str(), files.spriteSheet.c_str(), error.c_str());
  } else if (!(texture = TextureCache::getInstance().addImageParked(files.image))) {
    ENG_LOGE(kTag, "armature \"%s\": image \"%s\" not read; its bones show nothing",
             armature.c_str(), files.image.c_str());
  }
  if (!texture || records.empty()) {
    (*sheets)[files.spriteSheet] = "";
    return;
  }
  cache.addSpriteFrames(records, texture, files.spriteSheet);
  (*sheets)[files.spriteSheet] = records.front().name;
}

// Frames an armature names that no sheet gave, reported once each.
void reportMissingFrame(const std::string& armature, const std::string& frame) {
  static auto* reported = new std::set<std::string>();
  if (reported->insert(armature + "/" + frame).second) {
    ENG_LOGW(kTag, "armature \"%s\": no sprite frame \"%s\"; that display shows nothing",
             armature.c_str(), frame.c_str());
  }
}

}  // namespace

Armature* Armature::create(const std::string& name) {
  return createAutoreleased<Armature>(name);
}

Armature::Armature() : animation_(std::make_unique<ArmatureAnimation>(*this)) {}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
  Node::init();
  armatureName_ = name;
  setName(name);
  // Fading or tinting the armature fades or tints every bone.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  ArmatureDataStore& store = ArmatureDataStore::getInstance();
  data_ = store.getArmatureData(name);  // logs once by name when it cannot be had
  if (!data_) return true;
  if (const ArmatureFileInfo* files = store.getFileInfo(name)) {
    ensureSpriteSheet(name, *files);
    // Further atlases lie beside the first; each picture is parked until a bone shows it.
    const std::string folder = files->spriteSheet.substr(0, files->spriteSheet.rfind('/') + 1);
    for (const std::string& stem : data_->atlases)
      ensureSpriteSheet(name, {folder + stem + ".png", folder + stem + ".plist", {}});
  }
  buildBones();
  return true;
}

void Armature::buildBones() {
  const ArmatureData& data = *data_;
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  const size_t n = data.bones.size();
  bones_.reserve(n);
  sprites_.assign(n, nullptr);
  frames_.resize(n);
  shown_.assign(n, kNoDisplay - 1);  // nothing chosen yet
  std::vector<BonePose> rest(n);
  for (size_t i = 0; i < n; ++i) {
    const BoneData& bone = data.bones[i];
    Node* node = nullptr;
    if (bone.displays.empty()) {
      node = Node::create();
    } else {
      Sprite* sprite = Sprite::create();
      sprite->setAnchorPoint(bone.pivot);
      sprites_[i] = sprite;
      node = sprite;
      for (const std::string& frame : bone.displays) {
        SpriteFrame* f = cache.hasSpriteFrame(frame) ? cache.getSpriteFrameByName(frame) : nullptr;
        if (!f) reportMissingFrame(armatureName_, frame);
        frames_[i].emplace_back(f);
      }
    }
    node->setName(bone.name);
    // A bone's opacity and colour are relative to its parent bone's, as its transform is.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    // Bones nest as in the data; the z-order among the armature's bones becomes an order
    // relative to the parent bone, so a bone with a lower z than its parent goes behind it.
    Node* parent = this;
    int z = bone.zOrder;
    if (bone.parent >= 0) {
      parent = bones_[static_cast<size_t>(bone.parent)].get();
      z -= data.bones[static_cast<size_t>(bone.parent)].zOrder;
    }
    parent->addChild(node, z);
    bones_.emplace_back(node);
    rest[i] = {bone.rest, bone.display};
  }
  applyPose(rest);
}

Node* Armature::getBone(const std::string& boneName) const {
  return data_ ? getBone(data_->boneIndex(boneName)) : nullptr;
}

Node* Armature::getBone(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= bones_.size()) return nullptr;
  return bones_[static_cast<size_t>(index)].get();
}

int Armature::getBoneDisplay(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= shown_.size()) return kNoDisplay;
  return shown_[static_cast<size_t>(index)];
}

void Armature::showDisplay(size_t bone, int display) {
  if (shown_[bone] == display) return;
  shown_[bone] = display;
  Sprite* sprite = sprites_[bone];
  if (!sprite) return;
  const auto& frames = frames_[bone];
  SpriteFrame* frame = display >= 0 && static_cast<size_t>(display) < frames.size()
                           ? frames[static_cast<size_t>(display)].get()
                           : nullptr;
  // With no frame the sprite shows nothing but keeps its size, so child bones stay put.
  if (frame)
    sprite->setSpriteFrame(frame);
  else
    sprite->setTexture(nullptr);
}

void Armature::applyPose(const std::vector<BonePose>& poses) {
  if (!data_) return;
  const size_t n = std::min(poses.size(), bones_.size());
  for (size_t i = 0; i < n; ++i) {
    const BonePose& pose = poses[i];
    showDisplay(i, pose.display);
    Node* node = bones_[i].get();
    // A bone's position is from its parent bone's pivot; a node's children are placed from
    // its bottom-left corner.
    Vec2 origin;
    const int parent = data_->bones[i].parent;
    if (parent >= 0) origin = bones_[static_cast<size_t>(parent)]->getAnchorPointInPoints();
    node->setPosition(origin + pose.transform.position);
    node->setRotation(pose.transform.rotation);
    node->setScaleX(pose.transform.scaleX);
    node->setScaleY(pose.transform.scaleY);
    node->setOpacity(static_cast<uint8_t>(pose.transform.opacity));
  }
}

void Armature::onEnter() {
  Node::onEnter();
  if (data_) scheduleUpdate();  // again after a cleanup took the node out
}

void Armature::update(float dt) {
  animation_->update(dt);
}

}  // namespace eng
