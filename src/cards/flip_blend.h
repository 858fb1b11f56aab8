// The turn of a card about its own vertical axis, as the 2D table draws it. A card turns from one
// angle to another by a normalised blend of the two rotations (not a linear sweep of the angle):
// quicker in the middle of the turn than at its ends. The card is drawn at its width × |cos θ| and
// shows its face while cos θ > 0, its back otherwise.
#pragma once

namespace game {

// The angle (degrees) a normalised blend from `fromDegrees` to `toDegrees` reaches at blend factor
// `t`; t is clamped to 0..1, like the blend itself clamps it.
float FlipBlendAngle(float fromDegrees, float toDegrees, float t);

struct CardView {
  float widthScale = 1;  // |cos θ|
  bool faceShown = false;
};
CardView CardViewAt(float degrees);

}  // namespace game
