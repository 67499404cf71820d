// Byte layout of the controller's sensor log file (*.ZEV): the 512-byte header, the system-log
// records and their payloads. Every multi-byte field is little-endian; the payload structures
// are packed exactly as they stand in the file and are copied into the document byte for byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "log payloads are kept as the file's little-endian bytes");

namespace zev {

inline constexpr char kLogSignature[] = "ZEV Torvin 4810 Sensor Log File ";
inline constexpr std::size_t kLogSignatureSize = 32;
inline constexpr std::size_t kLogHeaderSize = 512;
inline constexpr int kChannelCount = 32;
inline constexpr int kMinFormatVersion = 4;

// Log times are signed seconds from the header's start time.
inline constexpr int32_t kTimeNone = INT32_MIN;   // none, or before the start
inline constexpr int32_t kTimeClosed = INT32_MAX; // closes every history
inline constexpr int32_t kNoReading = INT32_MIN;  // a second without a reading

// Record types (TIME_EVENT codes) that carry a payload.
enum : uint8_t {
  kTypeConfigurationChange = 17,
  kTypeCalibrationChange = 18,
  kTypeMainRelaysConfigure = 19,
  kTypeCardRelaysConfigure = 20,
  kTypeSystemSettingsChange = 21,
  kTypeHardwareStateChange = 22,
  kTypeLastValid = 34,
  kTypeEndOfLog = 0xFF,
};

inline constexpr std::size_t kRecordHeadSize = 8;
inline constexpr uint8_t kMaxChannelByte = 32;

// L (payload length in units of 8 bytes) fixed by each record type; 0 for types without payload.
constexpr uint8_t PayloadUnitsForType(uint8_t type) {
  switch (type) {
    case kTypeConfigurationChange: return 13;
    case kTypeCalibrationChange: return 9;
    case kTypeMainRelaysConfigure: return 1;
    case kTypeCardRelaysConfigure: return 4;
    case kTypeSystemSettingsChange: return 8;
    case kTypeHardwareStateChange: return 2;
    default: return 0;
  }
}

#pragma pack(push, 1)

struct SENSOR_LOG_HEADER {
  char signature[32];
  uint8_t version;
  uint8_t notRead1[3];
  uint32_t systemLogSize;      // S
  uint32_t channelMask;        // bit i: channel i has a readings block
  uint32_t readingsPerChannel; // N
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t notRead2;
  int32_t durationSeconds;     // D
  uint8_t notRead3[452];
};
static_assert(sizeof(SENSOR_LOG_HEADER) == kLogHeaderSize);
static_assert(offsetof(SENSOR_LOG_HEADER, durationSeconds) == 56);

struct SYSTEM_LOG_RECORD {
  uint8_t check;
  uint8_t type;
  uint8_t channel;      // channel + 1; 0 = the whole device
  uint8_t payloadUnits; // L
  int32_t time;
};
static_assert(sizeof(SYSTEM_LOG_RECORD) == kRecordHeadSize);

struct SENSOR_ALARM_CONFIGURATION {
  int32_t setpoint;  // thousandths
  int16_t onDelay;   // seconds, -1 none
  int16_t offDelay;  // seconds, -1 none
  uint8_t trigger;   // ALARM_TRIGGER
  uint8_t type;      // ALARM_TYPE
  uint8_t strobe;    // ALARM_STROBE
  uint8_t reserved;
};
static_assert(sizeof(SENSOR_ALARM_CONFIGURATION) == 12);

struct _DEVICE_PACKET_SENSOR_CONFIGURATION {
  SENSOR_ALARM_CONFIGURATION alarm[3];
  int32_t deadBand;   // thousandths
  char location[20];
  char gasName[20];
  char units[6];
  int32_t range;      // thousandths, at offset 86 (unaligned)
  uint8_t state;      // SENSOR_STATE
  uint8_t sensorType; // SENSOR_TYPE
  uint8_t resolution;
  uint8_t noiseFilter;
  uint8_t zeroCorrection;
  uint8_t zeroFollower;
  uint8_t strobe;     // SENSOR_STROBE
  uint8_t reserved1;
  uint8_t address;
  uint8_t reserved2[5];
};
static_assert(sizeof(_DEVICE_PACKET_SENSOR_CONFIGURATION) == 104);
static_assert(offsetof(_DEVICE_PACKET_SENSOR_CONFIGURATION, range) == 86);
static_assert(offsetof(_DEVICE_PACKET_SENSOR_CONFIGURATION, address) == 98);

inline constexpr uint8_t CALIBRATION_ADJUSTED = 0x80;

struct _DEVICE_PACKET_SENSOR_CALIBRATION {
  int64_t installDate;     // ms since 1970 UTC
  int64_t calibrationDate; // ms since 1970 UTC
  int32_t minAdjustment;
  int32_t maxAdjustment;
  int32_t readingZero;
  int32_t readingSpan;
  int32_t autoCal;
  uint16_t lelCurrent;
  uint16_t adcZero;
  uint16_t adcSpan;
  uint8_t reason;          // bits 0-6 CALIBRATION_REASON, bit 7 CALIBRATION_ADJUSTED
  uint8_t reserved[29];
};
static_assert(sizeof(_DEVICE_PACKET_SENSOR_CALIBRATION) == 72);
static_assert(offsetof(_DEVICE_PACKET_SENSOR_CALIBRATION, reason) == 42);

struct _CHANNEL_MAIN_RELAYS_CONFIGURATION {
  uint8_t alarm1Relays;
  uint8_t alarm2Relays;
  uint8_t alarm3Relays;
  uint8_t failRelays;
};
static_assert(sizeof(_CHANNEL_MAIN_RELAYS_CONFIGURATION) == 4);

struct _CHANNEL_CARD_RELAYS_CONFIGURATION {
  uint64_t alarm1Relays;
  uint64_t alarm2Relays;
  uint64_t alarm3Relays;
  uint64_t failRelays;
};
static_assert(sizeof(_CHANNEL_CARD_RELAYS_CONFIGURATION) == 32);

inline constexpr int8_t TIME_ZONE_CUSTOM = -1;

struct DEVICE_PACKET_CONFIGURATION_MAIN {
  uint8_t staticIp[4];
  uint8_t subnetMask[4];
  uint8_t staticGateway[4];
  uint8_t notRead1[4];
  uint16_t flags;          // bit 2: DHCP on
  uint8_t masterBaudrate;
  uint8_t masterParity;
  uint8_t slaveId;
  uint8_t slaveBaudrate;
  uint8_t slaveParity;
  uint8_t strobe;
  uint8_t buzzer;
  uint8_t relays;
  uint8_t dataLog;
  uint8_t setupTimeout;
  uint8_t calibrateTimeout;
  uint8_t notRead2[2];
  uint8_t timeFormat;
  int8_t timeZone;         // 0..63 or TIME_ZONE_CUSTOM
  uint8_t mainRelays;
  uint8_t notRead3[26];
};
static_assert(sizeof(DEVICE_PACKET_CONFIGURATION_MAIN) == 60);
static_assert(offsetof(DEVICE_PACKET_CONFIGURATION_MAIN, timeFormat) == 31);

struct EVENT_HARDWARE_STATE_DATA {
  uint64_t cardRelays; // bit (card - 1) * 8 + (relay - 1)
  uint8_t mainRelays;  // bit 0 R1, bit 1 R2, bit 2 R3, bit 3 fail relay
  uint8_t buzzer;      // 0 off, 1 pulsing, 2 on
  uint8_t strobe;      // 0 off, else on
  uint8_t notRead[5];
};
static_assert(sizeof(EVENT_HARDWARE_STATE_DATA) == 16);

#pragma pack(pop)

// Bytes of each payload that the document keeps (the file may carry more).
constexpr std::size_t KeptPayloadBytesForType(uint8_t type) {
  switch (type) {
    case kTypeConfigurationChange: return sizeof(_DEVICE_PACKET_SENSOR_CONFIGURATION);
    case kTypeCalibrationChange: return sizeof(_DEVICE_PACKET_SENSOR_CALIBRATION);
    case kTypeMainRelaysConfigure: return sizeof(_CHANNEL_MAIN_RELAYS_CONFIGURATION);
    case kTypeCardRelaysConfigure: return sizeof(_CHANNEL_CARD_RELAYS_CONFIGURATION);
    case kTypeSystemSettingsChange: return sizeof(DEVICE_PACKET_CONFIGURATION_MAIN);
    case kTypeHardwareStateChange: return sizeof(EVENT_HARDWARE_STATE_DATA);
    default: return 0;
  }
}

// The check byte: complement of the 8-bit wrapping sum of every other byte of the record.
inline uint8_t RecordCheckByte(const uint8_t* record, std::size_t size) {
  uint8_t sum = 0;
  for (std::size_t i = 1; i < size; ++i) sum = static_cast<uint8_t>(sum + record[i]);
  return static_cast<uint8_t>(~sum);
}

} // namespace zev
