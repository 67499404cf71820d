// The sensor list's Copy and Export texts: titles first, the user's column order, Copy of the
// selected rows only, Export of every row as CSV.
#include "app/SensorListText.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

std::vector<SensorListRow> ThreeRows() {
  return {
      SensorListRow{u"1A", u"Oxygen 25.0 %VOL", u"20.9 %VOL", u"OK", u"Boiler Room", u"19.5 %VOL", u"18.0 %VOL", u"23.5 %VOL"},
      SensorListRow{u"1C", u"", u"", u"Not Recorded", u"Hall", u"N/A ", u"N/A ", u"N/A "},
      SensorListRow{u"2B", u"Methane 100 %LEL", u"3 %LEL", u"Fail", u"Tank 3, \"north\"", u"10 %LEL", u"20 %LEL",
                    u"\u00b5 50 %LEL"},
  };
}

const std::vector<int> kInitialOrder = {0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kStatusFirst = {3, 0, 1, 2, 4, 5, 6, 7};  // "Status" dragged to the front

TEST(SensorListText, CopyTakesTheSelectedRowsInTheHeadersOrder) {
  const std::vector<bool> rows0and2 = {true, false, true};
  EXPECT_EQ(SensorListCopyText(kInitialOrder, ThreeRows(), rows0and2),
            u"Chan\tGas\tReading\tStatus\tLocation\tAlarm 1\tAlarm 2\tAlarm 3\n"
            u"1A\tOxygen 25.0 %VOL\t20.9 %VOL\tOK\tBoiler Room\t19.5 %VOL\t18.0 %VOL\t23.5 %VOL\n"
            u"2B\tMethane 100 %LEL\t3 %LEL\tFail\tTank 3, \"north\"\t10 %LEL\t20 %LEL\t\u00b5 50 %LEL\n");
  EXPECT_EQ(SensorListCopyText(kStatusFirst, ThreeRows(), rows0and2),
            u"Status\tChan\tGas\tReading\tLocation\tAlarm 1\tAlarm 2\tAlarm 3\n"
            u"OK\t1A\tOxygen 25.0 %VOL\t20.9 %VOL\tBoiler Room\t19.5 %VOL\t18.0 %VOL\t23.5 %VOL\n"
            u"Fail\t2B\tMethane 100 %LEL\t3 %LEL\tTank 3, \"north\"\t10 %LEL\t20 %LEL\t\u00b5 50 %LEL\n");
  // Nothing selected: the titles alone (the view refuses before asking); an order entry outside
  // the eight columns is passed over.
  EXPECT_EQ(SensorListCopyText({7, 9, -1, 0}, ThreeRows(), {false, false, false}), u"Alarm 3\tChan\n");
}

TEST(SensorListText, ExportWritesEveryRowAsCsvInTheHeadersOrder) {
  EXPECT_EQ(SensorListExportText(kStatusFirst, ThreeRows()),
            "Status,Chan,Gas,Reading,Location,Alarm 1,Alarm 2,Alarm 3\r\n"
            "OK,1A,Oxygen 25.0 %VOL,20.9 %VOL,Boiler Room,19.5 %VOL,18.0 %VOL,23.5 %VOL\r\n"
            "Not Recorded,1C,,,Hall,N/A ,N/A ,N/A \r\n"
            "Fail,2B,Methane 100 %LEL,3 %LEL,\"Tank 3, \"\"north\"\"\",10 %LEL,20 %LEL,\xC2\xB5 50 %LEL\r\n");
  EXPECT_EQ(SensorListExportText(kInitialOrder, {}),
            "Chan,Gas,Reading,Status,Location,Alarm 1,Alarm 2,Alarm 3\r\n");
}

} // namespace
} // namespace zev
