/*
 * Simulates the dish as a list of records that change state over time. Update moves or fades each
 * record, lets loose bacteria stick to healthy cells and then spawns. Click only starts a fade;
 * EndFade settles the counts when it runs out, so a win or loss comes from Update and not from the
 * click. The two on-dish counts steer spawning and must change whenever a record enters or leaves.
 * Once done is set, spawns, clicks and further outcomes stop, while the records keep moving.
 */
#include "game/minigames/swab_dish.h"

#include <cmath>

#include "base/random.h"

void SwabDish::Start(int variantNumber) {
  cells.clear();
  variant = variantNumber;
  done = false;
  spawnTimer = 0;
  healthyOnDish = bacteriaOnDish = deaths = collected = contaminated = 0;
  maxHealthy = 25;
  maxBacteria = 25;
  collectGoal = variant == 3 ? 15 : 10;
  contaminationLimit = 3;
  // SpawnCell reads done, variant and the on-dish counts, so all of them must be set before this
  // call.
  SpawnCell();
}

CellBox SwabDish::BoxOf(float cx, float cy, int image) const {
  const CellSize size = image >= 0 && image < kImageCount ? imageSizes[image] : CellSize{};
  const float halfW = size.width * 0.5f, halfH = size.height * 0.5f;
  return {static_cast<int>(cx - halfW), static_cast<int>(cy - halfH), static_cast<int>(cx + halfW),
          static_cast<int>(cy + halfH)};
}

DishCell& SwabDish::AddCell(const DishCell& cell) {
  cells.push_back(cell);
  if (cell.infected)
    ++bacteriaOnDish;
  else
    ++healthyOnDish;
  return cells.back();
}

void SwabDish::PlaceAtEdge(DishCell& cell) {
  const int side = Random() % 4;
  const float t = static_cast<float>(Random() % 100) * 0.01f;
  // The two shares add up to 1 and the larger one points inward, so a record heads into the dish
  // rather than along its rim: t = 0.30 gives 0.70 inward and 0.30 sideways.
  const float inward = std::max(t, 1.0f - t);
  const float sideways = std::min(t, 1.0f - t);
  switch (side) {
    case 0:  // left
      cell.x = kLeft;
      cell.y = static_cast<float>(kTop + Random() % kHeight);
      cell.dirX = inward;
      cell.dirY = (Random() & 1) ? -sideways : sideways;
      break;
    case 1:  // top
      cell.y = kTop;
      cell.x = static_cast<float>(kLeft + Random() % kWidth);
      cell.dirY = inward;
      cell.dirX = (Random() & 1) ? -sideways : sideways;
      break;
    case 2:  // right
      cell.x = kRight;
      cell.y = static_cast<float>(kTop + Random() % kHeight);
      cell.dirX = -inward;
      cell.dirY = (Random() & 1) ? -sideways : sideways;
      break;
    default:  // bottom
      cell.y = kBottom;
      cell.x = static_cast<float>(kLeft + Random() % kWidth);
      cell.dirY = -inward;
      cell.dirX = (Random() & 1) ? -sideways : sideways;
      break;
  }
  cell.wobble = static_cast<float>(Random() % 100) * 0.01f;
}

void SwabDish::SpawnCell() {
  if (done) return;
  DishCell* cell = nullptr;
  for (DishCell& c : cells)
    if (c.state == CellState::kFree) {
      cell = &c;
      break;
    }
  // Appending may move the whole list, so a reference to a record taken before a spawn must not be
  // used after it.
  if (!cell) cell = &cells.emplace_back();
  PlaceAtEdge(*cell);
  // PlaceAtEdge sets only position, direction and wobble; whatever else a reused record kept from
  // its last time on the dish is reset here.
  cell->speed = kSpeed;
  cell->state = CellState::kDrifting;
  cell->phase = 0;
  cell->angle = 0;
  cell->fade = 0;
  cell->infected = false;
  cell->childCount = 0;
  // The kind is random while both have room, and otherwise the one below its maximum. With
  // bacteria full a healthy cell comes, because Update spawns only while one kind has room.
  bool bacterium = false;
  if (bacteriaOnDish < maxBacteria)
    bacterium = healthyOnDish < maxHealthy ? (Random() & 1) != 0 : true;
  if (bacterium) {
    cell->infected = true;
    cell->image = static_cast<int16_t>(kFirstBacterium + (Random() & 1));
    ++bacteriaOnDish;
    return;
  }
  cell->image = static_cast<int16_t>(Random() % 4);
  ++healthyOnDish;
  // A new cell already carries 0 to 2 bacteria (0 or 1 for another variant number), below the
  // three that kill. They are not part of bacteriaOnDish, which counts loose ones.
  cell->childCount =
      static_cast<int16_t>(variant >= 1 && variant <= 3 ? Random() % 3 : Random() & 1);
  for (int k = 0; k < cell->childCount; ++k)
    cell->children[k] = static_cast<int16_t>(kFirstBacterium + (Random() & 1));
}

bool SwabDish::StickToCell(DishCell& bacterium) {
  // Both boxes are shrunk, by 3 pixels a side here and 5 for the cell, so pictures must overlap a
  // little before they stick.
  const CellBox box = BoxOf(bacterium).Shrunk(3);
  for (DishCell& cell : cells) {
    if (&cell == &bacterium || cell.infected || cell.state != CellState::kDrifting ||
        cell.childCount >= kMaxChildren)
      continue;
    if (!BoxOf(cell).Shrunk(5).Intersects(box)) continue;
    cell.children[cell.childCount++] = bacterium.image;
    // The third bacterium starts the death fade. A dead cell is skipped above, so childCount
    // cannot run past the array.
    if (cell.childCount == kMaxChildren) {
      cell.state = CellState::kDead;
      cell.fade = 255;
    }
    bacterium.state = CellState::kFree;
    --bacteriaOnDish;
    return true;
  }
  return false;
}

void SwabDish::Drift(DishCell& cell, float dt) {
  cell.phase += dt;
  cell.angle += dt;
  const float d = dt * cell.speed;
  const float sway = cell.wobble * std::sin(cell.phase);
  // The sway goes to the weaker axis and leaves the main one steady: with dirX 0.7, dirY 0.3 and a
  // sway of 0.5, y moves at 80 pixels a second and x at 70.
  if (std::fabs(cell.dirY) < std::fabs(cell.dirX)) {
    cell.x += d * cell.dirX;
    cell.y += d * (cell.dirY + sway);
  } else {
    cell.x += d * (cell.dirX + sway);
    cell.y += d * cell.dirY;
  }
}

DishOutcome SwabDish::EndFade(DishCell& cell) {
  cell.fade = 0;
  if (cell.infected) {
    cell.state = CellState::kFree;
    --bacteriaOnDish;
    return DishOutcome::kNone;
  }
  if (cell.state == CellState::kCleaning) {
    cell.childCount = 0;
    cell.state = CellState::kDrifting;
    return DishOutcome::kNone;
  }
  cell.state = CellState::kFree;
  --healthyOnDish;
  if (done) return DishOutcome::kNone;
  // childCount is still what it was at the click, since bacteria stick only to drifting cells and
  // this one was fading.
  if (cell.childCount == 0) {
    if (++collected == collectGoal) {
      done = true;
      return DishOutcome::kWon;
    }
  } else if (++contaminated == contaminationLimit) {
    done = true;
    return DishOutcome::kContaminated;
  }
  return DishOutcome::kNone;
}

DishOutcome SwabDish::Update(float dt) {
  if (!(dt > 0)) dt = 0;  // negative, zero or not a number
  DishOutcome outcome = DishOutcome::kNone;
  auto reach = [&outcome](DishOutcome o) {
    if (o != DishOutcome::kNone) outcome = o;
  };
  // Records may be appended only by SpawnCell, after the loop, so indices stay valid.
  for (DishCell& cell : cells) {
    switch (cell.state) {
      case CellState::kFree:
        continue;
      case CellState::kFading:
      case CellState::kCleaning:
        // From 255 at 500 a second a fade lasts about 0.51 seconds; the record stands still
        // meanwhile, as the continue skips Drift.
        cell.fade -= kFadePerSecond * dt;
        if (cell.fade <= 0) reach(EndFade(cell));
        continue;
      case CellState::kDead:
        // The test on fade counts each death once; afterwards the dead cell only drifts.
        if (cell.fade > 0) {
          cell.fade -= kFadePerSecond * dt;
          if (cell.fade <= 0) {
            cell.fade = 0;
            ++deaths;
            // Dead cells stay in healthyOnDish and use up its 25 places. With a goal of 10 the
            // 16th death loses (25 - 10 = 15), with a goal of 15 the 11th.
            if (!done && deaths > maxHealthy - collectGoal) {
              done = true;
              reach(DishOutcome::kDead);
            }
          }
        }
        break;
      case CellState::kDrifting:
        break;
    }
    Drift(cell, dt);
    if (cell.infected && cell.state == CellState::kDrifting && StickToCell(cell)) continue;
    // Written as a negated inside test, so a position that is not a number also counts as outside
    // and is replaced.
    if (!(cell.x >= kLeft && cell.x <= kRight && cell.y >= kTop && cell.y <= kBottom))
      PlaceAtEdge(cell);
  }
  if (healthyOnDish < maxHealthy || bacteriaOnDish < maxBacteria) {
    spawnTimer += dt;
    if (spawnTimer > kSpawnSeconds) {
      SpawnCell();
      spawnTimer = 0;
    }
  }
  return outcome;
}

ClickEffect SwabDish::Click(int x, int y, SwabTool tool) {
  if (done || !OnDish(x, y)) return ClickEffect::kNone;
  for (DishCell& cell : cells) {
    if (cell.state == CellState::kFree || cell.state == CellState::kDead) continue;
    if (!BoxOf(cell).Contains(x, y)) continue;
    if (cell.infected) {
      if (tool == SwabTool::kSyringe) return ClickEffect::kNone;
      cell.state = CellState::kFading;
      cell.fade = 255;
      return ClickEffect::kWipe;
    }
    if (tool == SwabTool::kSyringe) {
      const bool clean = cell.childCount == 0;
      cell.state = CellState::kFading;
      cell.fade = 255;
      return clean ? ClickEffect::kCollectClean : ClickEffect::kCollectInfected;
    }
    if (cell.childCount == 0) return ClickEffect::kNone;
    cell.state = CellState::kCleaning;
    cell.fade = 255;
    return ClickEffect::kClean;
  }
  return ClickEffect::kNone;
}
