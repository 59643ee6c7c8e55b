// ParticleSystem in motion: ballistic launches, bounces and deaths, static and drift systems,
// pulses with their sound, sway, fades and fade commands, hiding, the particle limit and device
// resets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "particle_fixture.h"
#include "resources/strings.h"
#include "scene/scene_bindings.h"
#include "scene/sprite_object.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "support/test_support.h"

namespace {

using ParticleMotionTest = ParticleTest;

// Steps ParticleSystem through time with fixed updates and compares its points with values worked
// out from their age, launch state and the system's parameters. Tests configure a system through
// Ready, which restarts it, so one that needs its first burst at once clears emitTimer afterwards.
// Sound tests create the SoundSystem before the particle system, because activation already starts
// the sound. The fade command test goes further and runs script lines through an EventManager and
// a Scene. Updates can move or remove points, so state that must outlive an update is copied out
// first.
TEST_F(ParticleMotionTest, DefaultsLaunchFiveUpwardEveryTenthOfASecondInA45DegreeCone) {
  auto system = Ready();
  EXPECT_EQ(system->Motion(), ParticleMotion::Ballistic);
  system->Update(0.05f);
  EXPECT_TRUE(system->Particles().empty()) << "the first burst waits one interval";
  system->Update(0.05f);
  ASSERT_EQ(system->Particles().size(), 5u);
  Run(*system, 18, 0.05f);
  ASSERT_EQ(system->Particles().size(), 50u) << "ten bursts in one second";
  // Sine and cosine are equal at 45 degrees, so one value serves both limits: at most 10 x 0.707 =
  // 7.07 sideways and at least 0.5 x 50 x 0.707 = 17.7 upward.
  const float cone = std::sin(std::numbers::pi_v<float> / 4);
  for (const Particle& p : system->Particles()) {
    const float* v = p.launchVelocity;
    EXPECT_GT(v[1], 0.0f) << "upward";
    // |horizontal| = 10 sin b, vertical = r 50 cos b with b below 45 degrees and r >= 0.5.
    EXPECT_LE(std::hypot(v[0], v[2]), 10 * cone + 1e-3f);
    EXPECT_GE(v[1], 0.5f * 50 * cone - 1e-3f);
    EXPECT_LE(v[1], 50.0f);
    EXPECT_GE(p.origin[0], -1.0f);  // spread 1: offsets -1 or 0
    EXPECT_LE(p.origin[0], 0.0f);
    EXPECT_EQ(p.origin[1], 0.0f);
  }
}

TEST_F(ParticleMotionTest, ABallisticPointBouncesThreeTimesAndDiesAtTheFourthFloorContact) {
  auto system = Ready([](ParticleSystem& s) {
    s.burstCount = 1;
    s.emitInterval = 1e9f;
  });
  system->emitTimer = 0.0f;  // emit at once
  system->Update(0.01f);
  ASSERT_EQ(system->Particles().size(), 1u);
  // A copy, not a reference: the updates below change the point in place and finally remove it,
  // and the comparisons need its state from one step earlier.
  Particle last = system->Particles()[0];
  const float firstUp = last.launchVelocity[1];
  int contacts = 0;
  float steps = 0;
  // The cap of 3000 steps is 30 seconds and only stops a point that never dies. The fastest
  // launch, 50 upward, is over in about 13.6 seconds.
  while (!system->Particles().empty() && steps < 3000) {
    system->Update(0.01f);
    ++steps;
    if (system->Particles().empty()) break;
    const Particle& p = system->Particles()[0];
    EXPECT_GE(p.position[1], 0.0f) << "never below the floor after an update";
    // A bounce starts a new flight: origin, launch velocity and launch time are all reset, and
    // later positions follow from them. Steps without a contact leave these fields alone.
    if (p.bounces != last.bounces) {
      ++contacts;
      EXPECT_EQ(p.bounces, last.bounces + 1);
      EXPECT_EQ(p.origin[1], 0.0f);
      EXPECT_FLOAT_EQ(p.launchVelocity[1], last.launchVelocity[1] * 0.25f)
          << "a quarter of the speed";
      EXPECT_FLOAT_EQ(p.launchVelocity[0], last.launchVelocity[0] * 0.25f);
      EXPECT_EQ(p.launchTime, system->clock);
    }
    last = p;
  }
  EXPECT_EQ(contacts, 3);
  // The update that removes the point leaves the loop before the copy is refreshed, so this is the
  // state just before the fourth contact.
  EXPECT_EQ(last.bounces, 3);
  EXPECT_TRUE(system->Particles().empty()) << "gone at the fourth contact";
  // Flight times: 2 v / g, then a quarter of it each bounce.
  const float expected = 2 * firstUp / 9.8f * (1 + 0.25f + 0.0625f + 0.015625f);
  // The factors add up to 1.328, so a launch at 40 upward lasts 8.16 x 1.328 = 10.8 seconds. Each
  // of the four contacts can be noticed up to one step late, 0.04 s together, which the tolerance
  // covers.
  EXPECT_NEAR(steps * 0.01f, expected, 0.06f);
}

TEST_F(ParticleMotionTest, WithoutAFloorPointsFallThroughAndBounceOnlyWhenTheirLifetimeEnds) {
  auto system = Ready([](ParticleSystem& s) {
    s.noFloor = 1;
    s.lifetime = 1.0f;
    s.bounceFactor = 0.0f;
    s.burstCount = 1;
    s.emitInterval = 1e9f;
  });
  system->emitTimer = 0.0f;
  system->Update(0.01f);
  // The point is now 0.5 s old, half its lifetime, and must survive; the next update takes it to
  // 1.1 s.
  system->Update(0.5f);
  ASSERT_EQ(system->Particles().size(), 1u);
  system->Update(0.6f);  // past its lifetime: a bounce with factor 0 ends it
  EXPECT_TRUE(system->Particles().empty());
}

TEST_F(ParticleMotionTest, AStaticSystemKeepsAboutLifetimeOverIntervalTimesBurstPoints) {
  auto system = Ready([](ParticleSystem& s) {
    s.motionMode = 1;
    s.lifetime = 2.0f;
    s.spread = 10;
    s.position[0] = 200;
    s.position[1] = 100;
  });
  Run(*system, 120, 0.05f);  // six seconds
  const size_t count = system->Particles().size();
  // 2.0 / 0.1 x 5 = 100 points, give or take one burst of five, depending on how the launch and
  // the expiry fall within a step.
  EXPECT_GE(count, 95u);
  EXPECT_LE(count, 105u);
  for (const Particle& p : system->Particles()) {
    // Expiry is only noticed during an update, so a point may outlive its lifetime by up to one
    // step.
    EXPECT_LE(system->clock - p.launchTime, 2.0f + 0.05f);
    // Placed around the emitter's screen position, in particle space, and never moving.
    float x, y, edge;
    ASSERT_TRUE(system->PointSquare(p, &x, &y, &edge));
    EXPECT_GE(x, 190.0f);
    EXPECT_LT(x, 210.0f);
    // Offsets run from -10 to 9 in particle space, whose y axis points up. On the window they are
    // subtracted: -10 gives 110 and 9 gives 91, so the range is shifted by one against that of x.
    EXPECT_GE(y, 91.0f);
    EXPECT_LT(y, 111.0f);
    EXPECT_EQ(p.position[0], p.origin[0]);
    EXPECT_EQ(p.position[2], 0.0f);
    EXPECT_EQ(edge, 4.0f) << "static points keep their size";
  }
}

TEST_F(ParticleMotionTest, ADriftSystemRainsDownAndLosesItsPointsBelowMinus300) {
  auto system = Ready([](ParticleSystem& s) {
    s.motionMode = 2;
    s.speed[0] = 5;
    s.speed[1] = -100;
    s.speed[2] = 0;
    s.position[0] = 40;
    s.position[1] = 250;
    s.position[2] = 600;
  });
  // A point needs 5.5 s to fall from 250 to -300, so after five seconds none has been lost yet and
  // this part checks only the path.
  Run(*system, 100, 0.05f);  // five seconds
  ASSERT_FALSE(system->Particles().empty());
  for (const Particle& p : system->Particles()) {
    const float age = system->clock - p.launchTime;
    EXPECT_GE(p.position[1], -300.0f);
    EXPECT_NEAR(p.position[1], 250 - 100 * age, 0.05f);
    // The spread shifts x but not y, so x is measured from the point's own origin while y can be
    // compared with the emitter's.
    EXPECT_NEAR(p.position[0] - p.origin[0], 5 * age, 0.05f);
    EXPECT_EQ(p.position[2], 600.0f);
    EXPECT_EQ(p.origin[1], 250.0f);
  }
  // 550 units at 100 a second: nothing older than 5.5 s; about 5.5 / 0.1 x 5 at steady state.
  Run(*system, 100, 0.05f);
  // That is 275 points, and the tolerance of 10 allows two bursts either way.
  EXPECT_NEAR(static_cast<double>(system->Particles().size()), 5.5 / 0.1 * 5, 10);
}

TEST_F(ParticleMotionTest, PulsesAlternateOnAndOffWithTheSound) {
  // Has to exist before Ready, whose SetActive call starts the hum at once when the first phase is
  // on.
  SoundSystem sounds;
  ASSERT_EQ(sounds.InitDirectSound(AudioBackend::Software), 0);
  bool startedOn = false, startedOff = false;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    // The first phase is drawn from the random generator, so several seeds are needed to see both;
    // the last check of the test relies on that.
    SeedRandom(seed);
    auto system = Ready([](ParticleSystem& s) {
      s.pulsed = 1;
      s.onTime = 1.0f;
      s.offTime = 2.0f;
      CopyWide(s.soundFile, 256, u"sounds\\hum.wav");
      s.soundLoop = 1;
    });
    (system->phaseOn ? startedOn : startedOff) = true;
    EXPECT_EQ(sounds.IsSoundPlaying(u"hum"), system->phaseOn) << "SetActive follows the phase";
    // Walk 12 seconds and measure the phases.
    bool on = system->phaseOn;
    float since = 0, t = 0;
    int changes = 0;
    size_t count = 0;
    while (t < 12.0f) {
      system->Update(0.02f);
      sounds.Update(0.02f);
      t += 0.02f;
      since += 0.02f;
      const size_t now = system->Particles().size();
      if (system->phaseOn != on) {
        // The first change only starts the measuring; from the second on, `since` covers a whole
        // phase.
        if (changes > 0) {
          // `on` still holds the phase that has just ended, so its length is the one expected. The
          // tolerance leaves room for one 0.02 s step plus rounding.
          EXPECT_NEAR(since, on ? 1.0f : 2.0f, 0.03f) << "phase length";
        }
        on = system->phaseOn;
        since = 0;
        ++changes;
      } else if (!on) {
        // Points may still expire while off, so the count may fall but not rise. The update that
        // switches the phase is left out of this check.
        EXPECT_LE(now, count) << "nothing is emitted while off";
      }
      // Checked after every update, so the sound has to switch in the same step as the phase.
      EXPECT_EQ(sounds.IsSoundPlaying(u"hum"), on) << "at " << t;
      count = now;
    }
    // One on and one off phase take three seconds, which makes eight changes in twelve. The eighth
    // falls on the very end of the walk and may be missed, hence seven.
    EXPECT_GE(changes, 7);
    system->SetActive(0);
    EXPECT_FALSE(sounds.IsSoundPlaying(u"hum"));
  }
  EXPECT_TRUE(startedOn && startedOff) << "the first phase is chosen at random";
}

TEST_F(ParticleMotionTest, ASystemThatIsNotPulsedPlaysItsSoundWhileActive) {
  SoundSystem sounds;
  ASSERT_EQ(sounds.InitDirectSound(AudioBackend::Software), 0);
  auto system = Ready([](ParticleSystem& s) { CopyWide(s.soundFile, 256, u"sounds\\hum.wav"); });
  EXPECT_TRUE(sounds.IsSoundPlaying(u"hum"));
  system->SetActive(0);
  EXPECT_FALSE(sounds.IsSoundPlaying(u"hum"));
  system->SetActive(1);
  EXPECT_TRUE(sounds.IsSoundPlaying(u"hum"));
  system->soundLoop = 1;  // a looping sound that Show already started is not doubled
  system->SetActive(0);
  system->SetActive(1);
  int channels = 0;
  // Adds one for each channel that has a request, so a second start of the hum on another channel
  // would show up here.
  for (int i = 0; i < kAudioChannelCount; ++i) channels += !sounds.Channel(i).requests.empty();
  EXPECT_EQ(channels, 1);
}

TEST_F(ParticleMotionTest, HidingFreezesTheSimulationAndShowingResumesIt) {
  auto system = Ready();
  Run(*system, 50, 0.02f);
  // Copied whole, because Particles() shows the live points and would otherwise be compared with
  // itself.
  const std::vector<Particle> frozen = system->Particles();
  const float clock = system->clock;
  system->Hide();
  Run(*system, 50, 0.02f);
  EXPECT_EQ(system->clock, clock);
  ASSERT_EQ(system->Particles().size(), frozen.size());
  for (size_t i = 0; i < frozen.size(); ++i)
    EXPECT_EQ(system->Particles()[i].position[1], frozen[i].position[1]);
  system->Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty()) << "hidden systems are not drawn";
  system->Show();
  system->Update(0.02f);
  // The clock goes on from where it stopped: the second spent hidden is not caught up.
  EXPECT_FLOAT_EQ(system->clock, clock + 0.02f);
  EXPECT_NE(system->Particles()[0].position[1], frozen[0].position[1]);
}

TEST_F(ParticleMotionTest, ObjectFadesDoNotTouchTheSystem) {
  auto system = Ready();
  system->StartFade(false, nullptr);
  Run(*system, 100, 0.02f);
  EXPECT_EQ(system->alpha, 255);
  EXPECT_TRUE(system->IsVisible());
}

// A particle system cannot run an object fade, so it would never report one's end: a "fade"
// aimed at it ends at once with the fade's end state, and the line goes on. So does a fade or
// a play of a "this" that is not in the current scene.
TEST_F(ParticleMotionTest, AFadeCommandOnASystemEndsAtOnceAndTheLineGoesOn) {
  EventManager events;
  TagStore tags;
  BindSceneCommands();
  SetObjectFader(&SceneObjectFades());
  Scene scene;
  scene.objects = new SceneObjectList;
  // Released from its unique_ptr because the scene's object list holds the system from here on.
  ParticleSystem* dust = Ready().release();
  CopyWide(dust->name, 256, u"scenes\\particles\\dust");
  ASSERT_TRUE(scene.objects->AddObject(dust));
  // Hidden first, so that being visible after "fade in" can only come from the command.
  dust->Hide();
  currentScene = &scene;
  LogCapture log;
  auto runLine = [&](const char16_t* line, SceneObject* object) {
    events.RunCommandLine(line, object);
    // Five frames are 0.1 s. A line still waiting for a fade to finish would leave the event
    // manager busy and make this return false.
    for (int frame = 0; frame < 5 && events.IsBusy(); ++frame) {
      events.Update(0.02f);
      scene.UpdateScene(0.02f);
    }
    return !events.IsBusy();
  };

  EXPECT_TRUE(runLine(u"fade in dust, tag shown 1", nullptr));
  EXPECT_EQ(tags.GetTag(u"shown"), 1);
  EXPECT_TRUE(dust->IsVisible());
  EXPECT_EQ(dust->alpha, 255);
  EXPECT_TRUE(runLine(u"fade out this, tag hidden 1", dust));
  EXPECT_EQ(tags.GetTag(u"hidden"), 1);
  EXPECT_FALSE(dust->IsVisible());
  // Counts both kinds of log line together. Each command on an object that cannot take it must add
  // exactly one, so the total is 2 after the two fades of the system and 4 after the commands on
  // the sprite.
  auto notes = [&log] {
    return log.Count("does not fade") + log.Count("not in the current scene");
  };
  EXPECT_EQ(notes(), 2);

  SpriteObject elsewhere;  // an object of no scene
  EXPECT_TRUE(runLine(u"fade out this, tag faded 1", &elsewhere));
  EXPECT_TRUE(runLine(u"play, tag played 1", &elsewhere));
  EXPECT_EQ(tags.GetTag(u"faded"), 1);
  EXPECT_EQ(tags.GetTag(u"played"), 1);
  EXPECT_EQ(notes(), 4);
  // The scene is a local of this test, so the global pointer must be cleared before it goes away.
  currentScene = nullptr;
}

TEST_F(ParticleMotionTest, NoMoreThan4096PointsLive) {
  auto system = Ready([](ParticleSystem& s) {
    // One burst alone is far over the limit, and with a zero interval every update wants to emit
    // again.
    s.burstCount = 30000;
    s.lifetime = 1000;
    // Without gravity the points never come back to the floor, and their lifetime is far longer
    // than the test, so none dies and the count has to stay at exactly 4096.
    s.gravity = 0;
    s.emitInterval = 0.0f;
  });
  for (int i = 0; i < 5; ++i) {
    system->Update(0.02f);
    EXPECT_EQ(system->Particles().size(), 4096u);
  }
}

TEST_F(ParticleMotionTest, SwayMovesTheDrawnPointSideways) {
  auto system = Ready([](ParticleSystem& s) {
    s.motionMode = 1;
    s.swayAmount = 6;
    s.swayRate = 2;
  });
  Run(*system, 10, 0.02f);
  const Particle& p = system->Particles()[0];
  float x, y, edge;
  ASSERT_TRUE(system->PointSquare(p, &x, &y, &edge));
  EXPECT_NEAR(x, p.position[0] + 512 + std::sin(p.swayPhase) * 6, 1e-3f);
  // The phase starts at the launch time and grows by swayRate a second. A point launched at 0.1
  // and seen at 0.2 has 0.1 + 2 x 0.1 = 0.3, which shifts it by 6 x sin(0.3) = 1.77 pixels.
  EXPECT_NEAR(p.swayPhase, p.launchTime + 2 * (system->clock - p.launchTime), 1e-4f);
}

TEST_F(ParticleMotionTest, FadesInAfterLaunchAndOutBeforeTheLifetimeEnds) {
  auto system = Ready([](ParticleSystem& s) {
    s.motionMode = 1;
    s.lifetime = 4;
    s.fadeInTime = 1;
    s.fadeOutTime = 2;
  });
  // This particle is never added to the system: its opacity depends only on its launch time, the
  // clock and the system's settings.
  Particle p;
  struct Case {
    float age, opacity;
  } cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {2.0f, 1.0f}, {3.0f, 0.5f}, {3.5f, 0.25f}};
  system->clock = 10;
  // Fading out starts at 4 - 2 = 2 s. At 3 s the remaining second of the two gives 0.5, and at 3.5
  // s it is 0.5 / 2 = 0.25.
  for (const Case& c : cases) {
    p.launchTime = 10 - c.age;
    EXPECT_NEAR(system->PointOpacity(p), c.opacity, 1e-5f) << c.age;
  }
  system->alpha = 51;
  // At this age the fades give full opacity, so the result is the object's alpha alone: 51 / 255 =
  // 0.2.
  p.launchTime = 10 - 1.5f;
  EXPECT_NEAR(system->PointOpacity(p), 0.2f, 1e-5f) << "the object's alpha caps it";
}

TEST_F(ParticleMotionTest, DraggingMovesAcrossAndInDepth) {
  auto system = Ready();
  system->BeginDrag(100, 100);
  system->DragTo(110, 130);
  EXPECT_EQ(system->position[0], 10.0f);
  // Moving the mouse down by 30 changes the depth, position[2], and leaves the height alone.
  EXPECT_EQ(system->position[1], 0.0f);
  EXPECT_EQ(system->position[2], 30.0f);
  // Locking takes effect even in the middle of a drag that has already begun.
  system->locked = 1;
  system->DragTo(150, 150);
  EXPECT_EQ(system->position[0], 10.0f);
}

}  // namespace
