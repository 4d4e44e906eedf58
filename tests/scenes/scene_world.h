// What a scene test builds its scenes in: the services on an in-memory save, flat art, recorded
// sound and the ad stand-in, each put back as it was when the test ends.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/audio/recording_audio.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/art_provider.h"
#include "shell/dont_destroy.h"
#include "shell/resources.h"

namespace fr {

struct SceneWorld {
  explicit SceneWorld(uint64_t seed)
      : random(seed), services(store, clock, random, log), scope(services), app(log) {
    DontDestroy::ResetForTests();
    Resources::SetProvider(std::make_unique<FlatArt>());
    AudioBackend::Install(&sound);
    AdsCtrl::ResetForTests();
    AdsCtrl::SetService(std::make_unique<FakeAdsService>());
  }
  ~SceneWorld() {
    AdsCtrl::ResetForTests();
    AudioBackend::Install(nullptr);
    Resources::SetProvider(nullptr);
    DontDestroy::ResetForTests();
  }
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  MemoryKeyValueStore store;
  FakeClock clock;
  Random random;
  CapturingLog log;
  AppServices services;
  AppServicesScope scope;
  RecordingAudio sound;
  App app;
};

}  // namespace fr
