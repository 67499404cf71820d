/*
 * Generates a deterministic sample log from a seed, a channel count and a duration.
 * SamplePlanner::Build runs in a fixed order: device records and reserved windows first, then each
 * channel's timeline of states and payload records together with its reading overlays, then alarm
 * states found by scanning the modelled readings, then hardware-state records, which need every
 * channel's states. Emit then sorts and checks all records and hands them to a LogBuilder.
 * Readings are never stored: each channel's ChannelModel computes them from the second, and the
 * builder calls it through a shared pointer whenever it writes a block.
 */
#include "support/SampleLog.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace zev::testing {
namespace {

constexpr int32_t kDay = 86'400;
constexpr int32_t kHour = 3'600;
constexpr uint8_t kStateNotRecorded = 31;

// ---------------------------------------------------------------- randomness

constexpr uint64_t Mix64(uint64_t z) {
  // Each call depends only on z, so the same key always gives the same value; Knot, Fill and the
  // planners all rely on this.
  z += 0x9E37'79B9'7F4A'7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
  return z ^ (z >> 31);
}

// Sequential generator for planning (splitmix64).
class Rng {
public:
  explicit Rng(uint64_t seed) : m_state(seed) {}
  uint64_t Next() {
    m_state += 0x9E37'79B9'7F4A'7C15ull;
    return Mix64(m_state);
  }
  // Uniform in lo..hi, both included.
  int64_t Range(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    // Modulo of a 64-bit draw; Range(0, 99) takes 100 values, so Chance(15) is true for 15 of
    // them.
    return lo + static_cast<int64_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Range(0, 99) < percent; }

private:
  uint64_t m_state;
};

// A value in -amplitude..amplitude fixed by (key, index): the knots of the slow drift.
int32_t Knot(uint64_t key, int64_t index, int32_t amplitude) {
  if (amplitude <= 0) return 0;
  const uint64_t h = Mix64(key ^ (static_cast<uint64_t>(index) * 0xD6E8'FEB8'6659'FD93ull));
  // h % (2a + 1) gives 0..2a, and the shift gives -a..a: amplitude 60 yields one of 121 values
  // from -60 to 60.
  return static_cast<int32_t>(h % (2 * static_cast<uint64_t>(amplitude) + 1)) - amplitude;
}

// Value noise: knots every 2^shift seconds, joined by straight lines.
int32_t Smooth(uint64_t key, int64_t second, int shift, int32_t amplitude) {
  const int64_t index = second >> shift;
  const int64_t frac = second & ((int64_t{1} << shift) - 1);
  const int64_t a = Knot(key, index, amplitude);
  const int64_t b = Knot(key, index + 1, amplitude);
  // Example with shift 4: second 37 lies in knot interval 2 with frac 5, so the value is a + (b -
  // a) * 5 / 16. Neighbouring calls share knots, so the curve has no jumps.
  return static_cast<int32_t>(a + (((b - a) * frac) >> shift));
}

// 3u^2 - 2u^3 with u and the result in 1/65536.
int64_t SmoothStep(int64_t u) { return (u * u * (3 * 65'536 - 2 * u)) >> 32; }

// ---------------------------------------------------------------- sensors

enum class Gas { Oxygen, Combustible, CarbonMonoxide, HydrogenSulfide };

struct GasModel {
  int32_t baseline;
  int32_t noiseSigma;  // thousandths
  int32_t driftAmp;    // slow wander
  int32_t dailyAmp;    // day/night swing
  int32_t clampLo, clampHi;
  int32_t warmOffset;  // reading offset at the start of a warm-up
  int32_t spanGas;     // calibration gas; 0 = fresh-air calibration only
};

GasModel ModelOf(Gas gas) {
  switch (gas) {
    // Fields in the order of GasModel; all are in thousandths.
    case Gas::Oxygen: return {20'900, 25, 60, 40, 0, 30'000, -5'000, 0};
    case Gas::Combustible: return {300, 250, 400, 150, -5'000, 110'000, 12'000, 50'000};
    case Gas::CarbonMonoxide: return {1'200, 400, 800, 500, -2'000, 330'000, 25'000, 100'000};
    case Gas::HydrogenSulfide: return {200, 60, 150, 0, -1'000, 110'000, 6'000, 25'000};
  }
  // Reached only for a value outside the enumeration.
  return {};
}

_DEVICE_PACKET_SENSOR_CONFIGURATION FirstConfiguration(Gas gas) {
  switch (gas) {
    case Gas::Oxygen: return OxygenConfiguration();
    case Gas::Combustible: return CombustibleConfiguration();
    case Gas::CarbonMonoxide: return CarbonMonoxideConfiguration();
    case Gas::HydrogenSulfide: return HydrogenSulfideConfiguration();
  }
  return {};
}

// The configuration after the mid-log change: other setpoints, resolution and delays.
_DEVICE_PACKET_SENSOR_CONFIGURATION ChangedConfiguration(Gas gas) {
  // Starts from the first configuration, so the units, range, triggers and location handling stay
  // the same and only the listed fields differ.
  auto c = FirstConfiguration(gas);
  auto set = [&c](int32_t a1, int32_t a2, int32_t a3, uint8_t resolution) {
    c.alarm[0].setpoint = a1;
    c.alarm[1].setpoint = a2;
    c.alarm[2].setpoint = a3;
    c.resolution = resolution;
  };
  switch (gas) {
    case Gas::Oxygen: set(19'000, 17'500, 23'000, 3); c.deadBand = 100; break;
    case Gas::Combustible: set(15'000, 25'000, 60'000, 2); break;
    case Gas::CarbonMonoxide: set(25'000, 75'000, 150'000, 2); break;
    case Gas::HydrogenSulfide: set(5'000, 10'000, 40'000, 3); break;
  }
  for (auto& alarm : c.alarm) {
    alarm.onDelay = 5;
    alarm.offDelay = 30;
  }
  c.alarm[2].strobe = 1;
  c.noiseFilter = 2;
  return c;
}

// Indexed by channel % 16, so channels 16 apart share a location name.
constexpr const char* kLocations[] = {
    "Boiler Room",     "Pump Bay 2",       "Loading Dock",     "Tank Farm North",
    "Compressor Hall", "Lab 3 Fume Hood",  "Parking Level B2", "Battery Room",
    "Wastewater Pit",  "Mezzanine East",   "Paint Booth",      "Generator Room",
    "Valve Pit 7",     "Chiller Plant",    "Dock Leveler 4",   "Fuel Island",
};

// ---------------------------------------------------------------- readings

struct Overlay {
  enum class Kind { Gas, WarmUp, Missing } kind = Kind::Gas;
  int32_t start = 0, end = 0;  // seconds [start, end)
  int32_t peak = 0;            // Gas: added at full strength; WarmUp: offset at the start
  // With rise R and hold H, the fall lasts end - start - R - H seconds.
  int32_t rise = 0, hold = 0;  // Gas: the fall is the rest
};

// Readings of one channel as a pure function of the second: deterministic noise, slow drift,
// a day/night swing, then the planned excursions, warm-ups and gaps on top.
struct ChannelModel {
  uint64_t key = 0;
  GasModel gas{};
  // Fill finds the first affected overlay by binary search on end, which needs this order;
  // PlanChannel sorts the list at its end.
  std::vector<Overlay> overlays;  // sorted, disjoint

  void Fill(uint32_t first, std::span<int32_t> out) const {
    const int64_t n = static_cast<int64_t>(out.size());
    // Irwin-Hall sum of four bytes has a standard deviation of about 148.
    const int64_t sigmaQ16 = (int64_t{gas.noiseSigma} << 16) / 148;
    const uint64_t driftKey = key ^ 0xA5A5'0000'0000'0001ull;
    int64_t i = 0;
    while (i < n) {
      const int64_t second = first + i;
      // The slow parts change little within 16 seconds: evaluate them once per group.
      const int64_t groupEnd = std::min<int64_t>(n, i + (16 - (second & 15)));
      const int64_t phase = (second + 10 * kHour) % kDay;
      const int64_t fromNoon = phase > kDay / 2 ? phase - kDay / 2 : kDay / 2 - phase;  // 0..43200
      // A triangle over the day: +dailyAmp where second is 7200 modulo a day, -dailyAmp half a day
      // later, linear in between.
      const int64_t daily = gas.dailyAmp - (2 * int64_t{gas.dailyAmp} * fromNoon) / (kDay / 2);
      const int64_t slow = gas.baseline + daily + Smooth(driftKey, second, 16, gas.driftAmp) +
                           Smooth(driftKey + 1, second, 12, gas.driftAmp / 3);
      for (; i < groupEnd; ++i) {
        const uint64_t h = Mix64(key ^ static_cast<uint64_t>(first + i));
        // Four byte values summed and centred on their mean of 510; scaled by sigmaQ16 this gives
        // about noiseSigma per 148 of the sum. Example: noiseSigma 25 gives sigmaQ16 11070, and a
        // sum of 148 adds 24.
        const int64_t sum = static_cast<int64_t>((h & 0xFF) + ((h >> 8) & 0xFF) + ((h >> 16) & 0xFF) + ((h >> 24) & 0xFF)) - 510;
        const int64_t v = slow + ((sum * sigmaQ16) >> 16);
        out[i] = static_cast<int32_t>(std::clamp<int64_t>(v, gas.clampLo, gas.clampHi));
      }
    }

    const int64_t last = int64_t{first} + n;
    // Skips overlays that end at or before the first second asked for; the loop stops at the first
    // one starting at or after the last.
    auto it = std::upper_bound(overlays.begin(), overlays.end(), int64_t{first},
                               [](int64_t s, const Overlay& o) { return s < o.end; });
    for (; it != overlays.end() && it->start < last; ++it) {
      const Overlay& o = *it;
      const int64_t from = std::max<int64_t>(o.start, first), to = std::min<int64_t>(o.end, last);
      for (int64_t s = from; s < to; ++s) {
        int32_t& r = out[s - first];
        switch (o.kind) {
          // A gap overrides any value; a later overlay never touches the same second, since they
          // are disjoint.
          case Overlay::Kind::Missing: r = kNoReading; break;
          case Overlay::Kind::WarmUp: {
            // The offset shrinks linearly from the full peak at the start: peak -5000 over 200
            // seconds adds -5000 at the start and -2500 after 100 seconds.
            const int64_t v = r + int64_t{o.peak} * (o.end - s) / (o.end - o.start);
            r = static_cast<int32_t>(std::clamp<int64_t>(v, gas.clampLo, gas.clampHi));
            break;
          }
          case Overlay::Kind::Gas: {
            const int64_t t = s - o.start;
            const int64_t fall = int64_t{o.end} - o.start - o.rise - o.hold;
            int64_t shape;  // 1/65536 of the peak
            if (t < o.rise) {
              shape = SmoothStep((t << 16) / o.rise);
            } else if (t < int64_t{o.rise} + o.hold) {
              // During the hold the shape wavers by up to 3000/65536 of the peak, driven by the
              // second, so it is the same on every call.
              shape = 65'536 + Smooth(key ^ 0x5EEDull, s, 6, 3'000);  // the plume wavers
            } else {
              shape = 65'536 - SmoothStep(((t - o.rise - o.hold) << 16) / fall);
            }
            // At full shape the reading reaches about base plus peak; PlanChannel sets peak to
            // target minus baseline.
            const int64_t v = r + ((int64_t{o.peak} * shape) >> 16);
            r = static_cast<int32_t>(std::clamp<int64_t>(v, gas.clampLo, gas.clampHi));
            break;
          }
        }
      }
    }
  }
};

// ---------------------------------------------------------------- planning

struct Entry {
  // State logs a channel state; Payload a record with bytes; Restore repeats, at emit time, the
  // state that a payload record interrupted; Device only occupies the second of a device record,
  // so no channel record falls on it.
  enum class Kind { State, Payload, Restore, Device } kind = Kind::State;
  uint8_t type = 0;
  std::vector<uint8_t> payload;
};

struct DeviceRecord {
  int32_t time;
  uint8_t type;
  std::vector<uint8_t> payload;
};

template <class T>
struct Timed {
  int32_t time;
  T value;
};

template <class T>
const T& InForce(const std::vector<Timed<T>>& history, int32_t t) {
  // The last entry at or before t in vector order, or the first entry when all are later. Needs a
  // non-empty history appended in time order, which PlanChannel keeps.
  const T* found = &history.front().value;
  for (const auto& entry : history) {
    if (entry.time <= t) found = &entry.value;
  }
  return *found;
}

struct AlarmEpisode {
  int32_t start, end;  // seconds scanned for alarm changes
};

struct ChannelPlan {
  int channel = 0;
  int index = 0;
  Gas gas = Gas::Oxygen;
  Rng rng{0};
  // Keyed by second, so a channel has at most one planned record per second; Put throws on a
  // second taken twice.
  std::map<int32_t, Entry> timeline;
  std::vector<std::pair<int32_t, int32_t>> busy;  // reserved windows [from, to)
  std::vector<Timed<_DEVICE_PACKET_SENSOR_CONFIGURATION>> configurations;
  std::vector<Timed<_CHANNEL_MAIN_RELAYS_CONFIGURATION>> mainRelays;
  std::vector<Timed<_CHANNEL_CARD_RELAYS_CONFIGURATION>> cardRelays;
  std::vector<AlarmEpisode> episodes;
  std::shared_ptr<ChannelModel> model = std::make_shared<ChannelModel>();

  bool Free(int32_t t) const { return timeline.find(t) == timeline.end(); }

  void Put(int32_t t, Entry entry) {
    if (!timeline.emplace(t, std::move(entry)).second) {
      throw std::logic_error("sample plan: two records of channel " + std::to_string(channel) +
                             " at second " + std::to_string(t));
    }
  }
  void State(int32_t t, uint8_t type) { Put(t, {Entry::Kind::State, type, {}}); }

  // A payload record at the first second from `from` on where it and the second after are free;
  // the second after restores the state that the record interrupts.
  int32_t InsertWithRestore(int32_t from, uint8_t type, std::vector<uint8_t> payload, int32_t duration) {
    // t + 1 < duration keeps both the record and its restore inside the log.
    for (int32_t t = from; t + 1 < duration; ++t) {
      if (Free(t) && Free(t + 1)) {
        Put(t, {Entry::Kind::Payload, type, std::move(payload)});
        Put(t + 1, {Entry::Kind::Restore, 0, {}});
        return t;
      }
    }
    throw std::logic_error("sample plan: no free second for a record");
  }

  // The channel's state at second t: its last state event, or the device's power events.
  uint8_t StateAt(int32_t t) const {
    auto it = timeline.upper_bound(t);
    while (it != timeline.begin()) {
      --it;
      const Entry& e = it->second;
      // Payload and Restore entries are skipped, so the answer is the state a restore must repeat.
      if (e.kind == Entry::Kind::State) return e.type;
      if (e.kind == Entry::Kind::Device && (e.type == kEventPowerOn || e.type == kEventPowerOff)) return e.type;
    }
    // No state or power event at or before t.
    return kStateNotRecorded;
  }

  bool Overlaps(int32_t from, int32_t to) const {
    // Half-open windows: [10, 20) and [20, 30) do not overlap.
    return std::any_of(busy.begin(), busy.end(), [&](const auto& w) { return from < w.second && w.first < to; });
  }

  // A random start for a window of `length` seconds (plus `pad` on both sides) that overlaps no
  // reserved window, or -1 when none is found.
  int32_t Place(int32_t lo, int32_t hi, int32_t length, int32_t pad) {
    // The window must fit strictly inside lo..hi; the padded window is reserved, so later
    // placements keep pad seconds away on both sides.
    if (hi - length <= lo) return -1;
    for (int attempt = 0; attempt < 64; ++attempt) {
      const auto start = static_cast<int32_t>(rng.Range(lo, hi - length));
      if (!Overlaps(start - pad, start + length + pad)) {
        busy.emplace_back(start - pad, start + length + pad);
        return start;
      }
    }
    return -1;
  }
};

// States 1..7 are alarm bit masks (1, 2 and 4 combined); any other state has no alarm bits.
uint8_t AlarmBits(uint8_t state) { return state >= 1 && state <= 7 ? state : 0; }
bool Faulted(uint8_t state) { return state == kEventFail || state == kEventCommunicationFailed; }

class SamplePlanner {
public:
  explicit SamplePlanner(const SampleLogOptions& options)
      : m_duration(options.durationSeconds > 0 ? options.durationSeconds : options.days * kDay),
        m_seed(options.seed), m_device(Mix64(options.seed ^ 0xDE71'CE00ull)) {
    const std::vector<int> channels = SampleChannels(options.channels);
    for (std::size_t i = 0; i < channels.size(); ++i) {
      ChannelPlan plan;
      plan.channel = channels[i];
      plan.index = static_cast<int>(i);
      static constexpr Gas kCycle[] = {Gas::Oxygen, Gas::Combustible, Gas::CarbonMonoxide,
                                       Gas::HydrogenSulfide, Gas::Combustible, Gas::CarbonMonoxide};
      // Gases repeat every six channels in plan order, with combustible and carbon monoxide twice.
      plan.gas = kCycle[i % 6];
      // Each channel draws from its own stream, so its plan does not depend on the others.
      plan.rng = Rng(Mix64(m_seed ^ (0x100ull + static_cast<uint64_t>(plan.channel)) * 0x9E37'79B9ull));
      // The reading key depends on the seed and the channel number only, so a channel's readings
      // do not change with the channel count.
      plan.model->key = Mix64(m_seed * 31 + static_cast<uint64_t>(plan.channel) + 1);
      plan.model->gas = ModelOf(plan.gas);
      m_plans.push_back(std::move(plan));
    }
  }

  LogBuilder Build() {
    // Channel plans copy the device records and reserved windows, so the device must be planned
    // first; alarm scans need every overlay, and hardware states need every channel's states.
    PlanDevice();
    for (ChannelPlan& plan : m_plans) PlanChannel(plan);
    for (ChannelPlan& plan : m_plans) ScanAlarms(plan);
    InsertHardwareStates();
    return Emit();
  }

private:
  // The same start as the LogBuilder gets in Emit, so calibration dates agree with the log's
  // clock.
  int64_t StartMs() const { return EpochMilliseconds(2024, 3, 18, 6, 30, 0); }

  void AddDevice(int32_t t, uint8_t type, std::vector<uint8_t> payload = {}) {
    m_deviceRecords.push_back({t, type, std::move(payload)});
  }

  void PlanDevice() {
    const int32_t D = m_duration;
    AddDevice(0, kEventPowerOn);
    AddDevice(1, kTypeSystemSettingsChange, BytesOf(MakeSystemSettings()));
    AddDevice(2, kTypeHardwareStateChange, BytesOf(MakeHardwareState(0, 0, 0, 0)));
    // The first half hour is kept free of excursions, faults and changes.
    m_reserved.emplace_back(0, 1'800);

    if (D >= 3 * kDay) {  // a power failure
      // About 45 % into the log, give or take three hours: with 7 days (604800 s) this is 272160 s
      // ± 10800. The outage lasts 30 to 90 minutes.
      m_powerOff = static_cast<int32_t>(D / 100 * 45 + m_device.Range(-3 * kHour, 3 * kHour));
      m_powerOn = m_powerOff + static_cast<int32_t>(m_device.Range(1'800, 5'400));
      AddDevice(m_powerOff, kEventPowerOff);
      AddDevice(m_powerOn, kEventPowerOn);
      AddDevice(m_powerOn + 1, kTypeHardwareStateChange, BytesOf(MakeHardwareState(0, 0, 0, 0)));
      // From 15 minutes before the outage to 30 minutes after power returns.
      m_reserved.emplace_back(m_powerOff - 900, m_powerOn + 1'800);
    }
    if (D >= kDay) {  // someone changes the system settings
      // About 65 % into the log, give or take an hour.
      m_settingsChange = static_cast<int32_t>(D / 100 * 65 + m_device.Range(-kHour, kHour));
      auto settings = MakeSystemSettings();
      settings.flags = 0x0004;  // DHCP on
      settings.timeFormat = 0;
      settings.timeZone = 15;
      settings.buzzer = 0;
      settings.dataLog = 0;
      AddDevice(m_settingsChange, kTypeSystemSettingsChange, BytesOf(settings));
      m_reserved.emplace_back(m_settingsChange - 900, m_settingsChange + 900);
    }
  }

  void PlanChannel(ChannelPlan& plan) {
    const int32_t D = m_duration;
    Rng& rng = plan.rng;
    ChannelModel& model = *plan.model;
    const GasModel& gas = model.gas;
    plan.busy = m_reserved;
    for (const DeviceRecord& r : m_deviceRecords) plan.Put(r.time, {Entry::Kind::Device, r.type, {}});
    // Each channel logs its state again the second after the settings change.
    if (m_settingsChange > 0) plan.Put(m_settingsChange + 1, {Entry::Kind::Restore, 0, {}});

    // Power-on at the start: warm up, then the channel's records, then OK.
    const auto warm = static_cast<int32_t>(rng.Range(120, 300));
    // Seconds 0 to 2 hold device records, so the first channel record is at 3.
    plan.State(3, kEventWarmingUp);
    plan.State(warm, kEventOk);
    model.overlays.push_back({Overlay::Kind::WarmUp, 0, warm, gas.warmOffset, 0, 0});

    auto configuration = FirstConfiguration(plan.gas);
    SetText(configuration.location, kLocations[plan.channel % 16]);
    // Only sensor types that have an address get one, set to channel + 1.
    configuration.address = configuration.address ? static_cast<uint8_t>(plan.channel + 1) : 0;
    // Seconds 4 and 5 are free here, so this lands at 4; the calibration, main relays and card
    // relays follow at 6, 8 and 10, each with its restore, all before the warm-up ends at 120 or
    // later.
    int32_t t = plan.InsertWithRestore(4, kTypeConfigurationChange, BytesOf(configuration), D);
    plan.configurations.push_back({t, configuration});

    // Dated at t + 2, the second the record lands on below.
    auto calibration = MakeCalibration(StartMs() + int64_t{t + 2} * 1'000,
                                       plan.gas == Gas::Oxygen ? 3 | CALIBRATION_ADJUSTED : 9 | CALIBRATION_ADJUSTED);
    FillCalibration(plan, calibration);
    t = plan.InsertWithRestore(t + 2, kTypeCalibrationChange, BytesOf(calibration), D);

    // Two relays per channel, four channels per card: channel 5 gets card 2, relays 3 and 4.
    const int card = plan.channel / 4 + 1, r1 = (plan.channel % 4) * 2 + 1;
    // Every third channel routes its fail output through the common mode.
    const auto main = plan.index % 3 == 2 ? MakeMainRelays(1, 2, 4, kMainRelaysCommon) : MakeMainRelays(1, 3, 7, 8);
    t = plan.InsertWithRestore(t + 2, kTypeMainRelaysConfigure, BytesOf(main), D);
    plan.mainRelays.push_back({t, main});
    const auto cards = MakeCardRelays(CardRelayBit(card, r1), CardRelayBit(card, r1 + 1),
                                      CardRelayBit(card, r1) | CardRelayBit(card, r1 + 1), CardRelayBit(8, 8));
    t = plan.InsertWithRestore(t + 2, kTypeCardRelaysConfigure, BytesOf(cards), D);
    plan.cardRelays.push_back({t, cards});

    // Back from the power failure.
    if (m_powerOn > 0) {
      const auto rewarm = static_cast<int32_t>(rng.Range(120, 300));
      // Power-on at m_powerOn and the hardware state at m_powerOn + 1 are device records, so the
      // warm-up state starts at + 2.
      plan.State(m_powerOn + 2, kEventWarmingUp);
      plan.State(m_powerOn + rewarm, kEventOk);
      // No readings during the outage, then a warm-up offset that fades out.
      model.overlays.push_back({Overlay::Kind::Missing, m_powerOff, m_powerOn, 0, 0, 0});
      model.overlays.push_back({Overlay::Kind::WarmUp, m_powerOn, m_powerOn + rewarm, gas.warmOffset, 0, 0});
    }

    const int32_t lo = 1'800, hi = D - 1'800;
    // Quiet moments for the configuration changes.
    if (D >= 4 * kHour) {
      // Between 40 % and 60 % of the log; a 2-second window for the record and its restore, kept 5
      // minutes from anything else.
      const int32_t at = plan.Place(D / 10 * 4, D / 10 * 6, 2, 300);
      if (at > 0) {
        auto changed = ChangedConfiguration(plan.gas);
        SetText(changed.location, kLocations[plan.channel % 16]);
        changed.address = configuration.address;
        plan.Put(at, {Entry::Kind::Payload, kTypeConfigurationChange, BytesOf(changed)});
        plan.Put(at + 1, {Entry::Kind::Restore, 0, {}});
        plan.configurations.push_back({at, changed});
      }
    }
    if (D >= kDay && plan.index % 2 == 1) {
      const int32_t at = plan.Place(D / 10 * 2, D / 10 * 4, 2, 300);
      if (at > 0) {
        const auto changed = MakeMainRelays(3, 3, 7, kMainRelaysCommon);
        plan.Put(at, {Entry::Kind::Payload, kTypeMainRelaysConfigure, BytesOf(changed)});
        plan.Put(at + 1, {Entry::Kind::Restore, 0, {}});
        plan.mainRelays.push_back({at, changed});
      }
    }
    if (D >= kDay && plan.index % 3 == 0) {
      const int32_t at = plan.Place(D / 10 * 6, D / 10 * 9, 2, 300);
      if (at > 0) {
        // The next card, wrapping from 8 back to 1.
        const int other = card % 8 + 1;
        const auto changed = MakeCardRelays(CardRelayBit(card, r1) | CardRelayBit(other, r1),
                                            CardRelayBit(card, r1 + 1) | CardRelayBit(other, r1 + 1),
                                            CardRelayBit(card, r1) | CardRelayBit(card, r1 + 1),
                                            CardRelayBit(8, 8) | CardRelayBit(8, 7));
        plan.Put(at, {Entry::Kind::Payload, kTypeCardRelaysConfigure, BytesOf(changed)});
        plan.Put(at + 1, {Entry::Kind::Restore, 0, {}});
        plan.cardRelays.push_back({at, changed});
      }
    }

    const int days = std::max(1, D / kDay);
    // Calibrations: calibrate mode, span gas (fresh air for oxygen), the record, post calibration.
    const int calibrations = D >= 12 * kHour ? std::max(1, days / 10) : 0;
    for (int k = 0; k < calibrations; ++k) {
      // All steps fit in the 1200 seconds: span gas from +60 to +300, the record at +330, post
      // calibration at +331 and OK 60 to 180 seconds later.
      const int32_t at = plan.Place(lo, hi, 1'200, 600);
      if (at < 0) continue;
      plan.State(at, kEventCalibrateMode);
      if (gas.spanGas != 0) model.overlays.push_back({Overlay::Kind::Gas, at + 60, at + 300, gas.spanGas, 30, 120});
      const bool failed = rng.Chance(15);
      // A failed calibration has a reason code without the adjusted bit, so FillCalibration leaves
      // its adjustments at zero.
      uint8_t reason = plan.gas == Gas::Oxygen ? (failed ? 7 : 3 | CALIBRATION_ADJUSTED)
                                               : (failed ? 13 : 9 | CALIBRATION_ADJUSTED);
      auto record = MakeCalibration(StartMs() + int64_t{at + 330} * 1'000, reason);
      FillCalibration(plan, record);
      // Placed directly without a restore; the post-calibration state follows the second after.
      plan.Put(at + 330, {Entry::Kind::Payload, kTypeCalibrationChange, BytesOf(record)});
      plan.State(at + 331, kEventPostCalibration);
      plan.State(at + 331 + static_cast<int32_t>(rng.Range(60, 180)), kEventOk);
    }

    // Faults: the sensor fails (readings missing, then a warm-up), or its line drops.
    if (D >= 2 * kDay && plan.index % 3 == 1) {
      const auto length = static_cast<int32_t>(rng.Range(600, 3 * kHour));
      const auto rewarm = static_cast<int32_t>(rng.Range(120, 240));
      // The extra 60 seconds keep the next window clear of the end of the warm-up.
      const int32_t at = plan.Place(lo, hi, length + rewarm + 60, 900);
      if (at > 0) {
        plan.State(at, kEventFail);
        plan.State(at + length, kEventWarmingUp);
        plan.State(at + length + rewarm, kEventOk);
        model.overlays.push_back({Overlay::Kind::Missing, at, at + length, 0, 0, 0});
        model.overlays.push_back({Overlay::Kind::WarmUp, at + length, at + length + rewarm, gas.warmOffset, 0, 0});
        // Hardware states are logged when the fault comes and when the channel is OK again.
        m_hardwareRequests.emplace_back(at, plan.index);
        m_hardwareRequests.emplace_back(at + length + rewarm, plan.index);
      }
    }
    if (D >= 12 * kHour && plan.index % 2 == 0) {
      const auto length = static_cast<int32_t>(rng.Range(30, 1'200));
      const int32_t at = plan.Place(lo, hi, length + 60, 900);
      if (at > 0) {
        plan.State(at, kEventCommunicationFailed);
        plan.State(at + length, kEventOk);
        model.overlays.push_back({Overlay::Kind::Missing, at, at + length, 0, 0, 0});
        m_hardwareRequests.emplace_back(at, plan.index);
        m_hardwareRequests.emplace_back(at + length, plan.index);
      }
    }

    // Gas excursions: most raise alarm 1, some alarm 2, a few alarm 3; some stay below.
    const int alarms = D >= 4 * kHour ? std::max(1, days * 6 / 10) : 0;
    const int bumps = days / 2;
    for (int k = 0; k < alarms + bumps; ++k) {
      const auto rise = static_cast<int32_t>(rng.Range(60, 900));
      const auto hold = static_cast<int32_t>(rng.Range(0, 2'400));
      const auto fall = static_cast<int32_t>(rng.Range(300, 3'600));
      const int32_t length = rise + hold + fall, tail = 600;
      const int32_t at = plan.Place(lo, hi, length + tail, 900);
      if (at < 0) continue;
      // Targets follow the setpoints in force when the excursion starts, which may be the changed
      // configuration.
      const auto& c = InForce(plan.configurations, at);
      // Level 1 with 60 % chance, level 2 with 30 % (75 % of the rest), level 3 with 10 %;
      // excursions after the first alarms are level 0.
      const int level = k >= alarms ? 0 : rng.Chance(60) ? 1 : rng.Chance(75) ? 2 : 3;
      const int32_t target = ExcursionTarget(plan.gas, c, level, rng);
      model.overlays.push_back({Overlay::Kind::Gas, at, at + length, target - gas.baseline, rise, hold});
      // The 600-second tail gives the alarms time to clear after the gas has fallen.
      plan.episodes.push_back({at, at + length + tail});
    }

    std::sort(model.overlays.begin(), model.overlays.end(),
              [](const Overlay& a, const Overlay& b) { return a.start < b.start; });
  }

  static int32_t ExcursionTarget(Gas gas, const _DEVICE_PACKET_SENSOR_CONFIGURATION& c, int level, Rng& rng) {
    const int64_t a1 = c.alarm[0].setpoint, a2 = c.alarm[1].setpoint, a3 = c.alarm[2].setpoint, range = c.range;
    auto between = [&rng](int64_t from, int64_t to, int lowPercent, int highPercent) {
      // Example: carbon monoxide level 1 with setpoints 35000 and 100000 and a draw of 40 gives
      // 35000 + 65000 * 40 / 100 = 61000.
      return static_cast<int32_t>(from + (to - from) * rng.Range(lowPercent, highPercent) / 100);
    };
    if (gas == Gas::Oxygen) {  // alarms 1 and 2 on a deficiency, alarm 3 on enrichment
      switch (level) {
        case 0: return static_cast<int32_t>(20'900 - rng.Range(300, 900));
        // For oxygen a2 is below a1, so this lands between the two low setpoints.
        case 1: return between(a2, a1, 15, 70);
        case 2: return static_cast<int32_t>(a2 - rng.Range(500, 2'500));
        default: return static_cast<int32_t>(a3 + rng.Range(200, 1'200));
      }
    }
    switch (level) {
      case 0: return between(0, a1, 30, 70);
      case 1: return between(a1, a2, 20, 70);
      case 2: return between(a2, a3, 20, 60);
      default: return between(a3, range, 10, 50);
    }
  }

  void FillCalibration(const ChannelPlan& plan, _DEVICE_PACKET_SENSOR_CALIBRATION& c) {
    // Seeded from the calibration date, so filling draws nothing from the channel's stream and the
    // same calibration always gets the same values.
    Rng rng(Mix64(m_seed ^ static_cast<uint64_t>(c.calibrationDate)));
    // Install dates are staggered by three days per channel.
    c.installDate = EpochMilliseconds(2023, 6, 12, 9, 30) + int64_t{plan.channel} * 3 * kDay * 1'000;
    const bool adjusted = (c.reason & CALIBRATION_ADJUSTED) != 0;
    c.minAdjustment = adjusted ? static_cast<int32_t>(-rng.Range(1'000, 6'000)) : 0;
    c.maxAdjustment = adjusted ? static_cast<int32_t>(rng.Range(1'000, 6'000)) : 0;
    c.readingZero = static_cast<int32_t>(rng.Range(-300, 300));
    // Near the span gas for gases that have one, near fresh air for oxygen.
    c.readingSpan = plan.model->gas.spanGas ? plan.model->gas.spanGas + static_cast<int32_t>(rng.Range(-1'500, 1'500))
                                            : 20'900 + static_cast<int32_t>(rng.Range(-100, 100));
    c.autoCal = plan.model->gas.spanGas ? plan.model->gas.spanGas : 20'900;
    c.lelCurrent = plan.gas == Gas::Combustible ? static_cast<uint16_t>(rng.Range(280, 340)) : 0;
    c.adcZero = static_cast<uint16_t>(rng.Range(380, 440));
    c.adcSpan = static_cast<uint16_t>(rng.Range(2'000, 2'600));
  }

  // Alarm states follow the readings: each alarm comes on once its setpoint has been passed for
  // its on delay, and goes off once the reading is back beyond the dead band for its off delay.
  void ScanAlarms(ChannelPlan& plan) {
    std::vector<int32_t> readings;
    for (const AlarmEpisode& episode : plan.episodes) {
      readings.resize(static_cast<std::size_t>(episode.end - episode.start));
      plan.model->Fill(static_cast<uint32_t>(episode.start), readings);
      // Every alarm starts off at an episode start; windows from Place never overlap, and each
      // episode ends with its alarms cleared.
      std::array<bool, 3> active{};
      std::array<int32_t, 3> held{};
      uint8_t state = 0;
      for (int32_t s = episode.start; s < episode.end; ++s) {
        const int32_t r = readings[static_cast<std::size_t>(s - episode.start)];
        // A missing reading leaves the counters as they are.
        if (r == kNoReading) continue;
        const auto& c = InForce(plan.configurations, s);
        for (int a = 0; a < 3; ++a) {
          const auto& alarm = c.alarm[a];
          const int64_t setpoint = alarm.setpoint, band = c.deadBand;
          const bool decreasing = alarm.trigger == kTriggerDecreasing;
          // Example for an increasing alarm with setpoint 35000 and dead band 6000: it comes on at
          // 35000 or more and goes off below 29000.
          const bool change = active[a] ? (decreasing ? r > setpoint + band : r < setpoint - band)
                                        : (decreasing ? r <= setpoint : r >= setpoint);
          // Negative delays count as zero.
          const int32_t delay = std::max<int32_t>(0, active[a] ? int16_t{alarm.offDelay} : int16_t{alarm.onDelay});
          held[a] = change ? held[a] + 1 : 0;
          // held must exceed the delay: with delay 0 one second toggles the alarm, with an on
          // delay of 5 it takes 6 consecutive seconds.
          if (held[a] > delay) {
            active[a] = !active[a];
            held[a] = 0;
          }
        }
        const auto next = static_cast<uint8_t>((active[0] ? 1 : 0) | (active[1] ? 2 : 0) | (active[2] ? 4 : 0));
        if (next != state) {
          plan.State(s, next);
          // Hardware states only when the channel goes from no alarm to some alarm or back.
          if ((state == 0) != (next == 0)) m_hardwareRequests.emplace_back(s, plan.index);
          state = next;
        }
      }
      if (state != 0) {  // never leave an alarm standing past its episode
        plan.State(episode.end, kEventOk);
        m_hardwareRequests.emplace_back(episode.end, plan.index);
      }
    }
  }

  // The controller logs its outputs whenever a channel's alarm or fault comes or goes.
  void InsertHardwareStates() {
    // Sorted by second, then by plan index.
    std::sort(m_hardwareRequests.begin(), m_hardwareRequests.end());
    for (const auto& [time, index] : m_hardwareRequests) {
      ChannelPlan& plan = m_plans[static_cast<std::size_t>(index)];
      // Starts the second after the change and moves on until this second and the next are free on
      // that channel.
      int32_t at = time + 1;
      while (!(plan.Free(at) && plan.Free(at + 1))) ++at;
      // The payload is computed for the second the record lands on, from the states every channel
      // has then.
      plan.InsertWithRestore(at, kTypeHardwareStateChange, BytesOf(HardwareAt(at)), m_duration);
    }
  }

  EVENT_HARDWARE_STATE_DATA HardwareAt(int32_t t) const {
    uint64_t cards = 0;
    uint8_t main = 0;
    bool alarm = false, fault = false;
    for (const ChannelPlan& plan : m_plans) {
      const uint8_t state = plan.StateAt(t);
      const uint8_t bits = AlarmBits(state);
      const auto& m = InForce(plan.mainRelays, t);
      const auto& c = InForce(plan.cardRelays, t);
      const uint8_t mainByAlarm[3] = {m.alarm1Relays, m.alarm2Relays, m.alarm3Relays};
      const uint64_t cardsByAlarm[3] = {c.alarm1Relays, c.alarm2Relays, c.alarm3Relays};
      for (int a = 0; a < 3; ++a) {
        if (!(bits >> a & 1)) continue;
        // A common-mode assignment sets the relay bit of alarm a itself; any other value
        // contributes its low three bits. Example: state 3 with main relays (1, 3, 7, 8) gives 1 |
        // 3 = 3.
        main |= mainByAlarm[a] == kMainRelaysCommon ? static_cast<uint8_t>(1 << a) : static_cast<uint8_t>(mainByAlarm[a] & 7);
        cards |= cardsByAlarm[a];
      }
      if (Faulted(state)) cards |= c.failRelays;
      alarm = alarm || bits != 0;
      fault = fault || Faulted(state);
    }
    // Any fault sets bit 8 of the main relays.
    if (fault) main |= 8;
    // Buzzer 2 on any alarm, 1 on a fault alone; strobe on either.
    return MakeHardwareState(cards, main, alarm ? 2 : fault ? 1 : 0, alarm || fault ? 1 : 0);
  }

  LogBuilder Emit() {
    struct Out {
      int32_t time;
      uint8_t channelByte;
      uint8_t type;
      const std::vector<uint8_t>* payload;
    };
    std::vector<Out> records;
    // Shared empty payload for state records.
    static const std::vector<uint8_t> kNone;
    for (const DeviceRecord& r : m_deviceRecords) records.push_back({r.time, 0, r.type, &r.payload});
    for (ChannelPlan& plan : m_plans) {
      const auto channelByte = static_cast<uint8_t>(plan.channel + 1);
      for (auto& [t, entry] : plan.timeline) {
        switch (entry.kind) {
          case Entry::Kind::Device: break;
          // The state before the interrupting payload record; StateAt skips the payload at t - 1.
          case Entry::Kind::Restore: entry.type = plan.StateAt(t - 1); [[fallthrough]];
          case Entry::Kind::State: records.push_back({t, channelByte, entry.type, &kNone}); break;
          case Entry::Kind::Payload: records.push_back({t, channelByte, entry.type, &entry.payload}); break;
        }
      }
    }
    std::sort(records.begin(), records.end(), [](const Out& a, const Out& b) {
      // Device records have channel byte 0 and so come first within a second.
      return std::tie(a.time, a.channelByte) < std::tie(b.time, b.channelByte);
    });

    // Every record must be accepted: inside the log, and later than the last one of each channel
    // it concerns.
    std::array<int64_t, kChannelCount> last;
    last.fill(INT64_MIN);
    for (const Out& r : records) {
      bool fits = r.time >= 0 && r.time < m_duration;
      const int from = r.channelByte == 0 ? 0 : r.channelByte - 1;
      const int to = r.channelByte == 0 ? kChannelCount : r.channelByte;
      // A device record concerns every channel, so it must be later than the last record of all of
      // them.
      for (int c = from; c < to; ++c) fits = fits && r.time > last[c];
      if (!fits) {
        throw std::logic_error("sample plan: record of type " + std::to_string(r.type) + " at second " +
                               std::to_string(r.time) + " would be skipped");
      }
      for (int c = from; c < to; ++c) last[c] = r.time;
    }

    LogBuilder log;
    log.Start(2024, 3, 18, 6, 30, 0).Duration(m_duration);
    uint32_t mask = 0;
    for (const ChannelPlan& plan : m_plans) {
      mask |= uint32_t{1} << plan.channel;
      // The lambda owns a shared pointer to the model, so the builder can produce readings after
      // the planner is gone.
      log.ReadingsBlocks(plan.channel, [model = std::shared_ptr<const ChannelModel>(plan.model)](
                                           uint32_t first, std::span<int32_t> out) { model->Fill(first, out); });
    }
    log.ChannelMask(mask);
    for (const Out& r : records) log.Record(r.type, r.channelByte, r.time, *r.payload);
    log.EndMarker();
    return log;
  }

  int32_t m_duration;
  uint64_t m_seed;
  Rng m_device;
  std::vector<ChannelPlan> m_plans;
  std::vector<DeviceRecord> m_deviceRecords;
  std::vector<std::pair<int32_t, int32_t>> m_reserved;
  std::vector<std::pair<int32_t, int>> m_hardwareRequests;  // (second, plan index)
  // Zero when not planned; PlanChannel tests m_powerOn and m_settingsChange for that.
  int32_t m_powerOff = 0, m_powerOn = 0, m_settingsChange = 0;
};

} // namespace

std::vector<int> SampleChannels(int count) {
  if (count < 1 || count > kChannelCount) throw std::invalid_argument("channels must be 1..32");
  // The first few leave gaps in the mask; the rest fill it up.
  std::vector<int> order = {0, 1, 2, 4, 5, 9};
  for (int c = 0; c < kChannelCount; ++c) {
    // The remaining channels follow in ascending order.
    if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
  }
  order.resize(static_cast<std::size_t>(count));
  // Example: 8 channels take 0, 1, 2, 4, 5, 9, 3, 6, returned sorted as 0, 1, 2, 3, 4, 5, 6, 9.
  std::sort(order.begin(), order.end());
  return order;
}

LogBuilder MakeSampleLog(const SampleLogOptions& options) {
  if (options.channels < 1 || options.channels > kChannelCount) throw std::invalid_argument("channels must be 1..32");
  // Days are capped so that days * 86400 fits an int32: at most 24855.
  if (options.durationSeconds <= 0 && (options.days < 1 || options.days > INT32_MAX / kDay)) {
    throw std::invalid_argument("days must be 1.." + std::to_string(INT32_MAX / kDay));
  }
  if (options.durationSeconds > 0 && options.durationSeconds < 3'600) {
    throw std::invalid_argument("a sample lasts at least an hour");
  }
  return SamplePlanner(options).Build();
}

} // namespace zev::testing
