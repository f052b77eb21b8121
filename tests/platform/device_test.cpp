/*
 * Checks the installed device provider and the codes and ids that devices are addressed by. The
 * provider is shared state reached through a setter and a getter, so its test starts and ends with
 * none installed. The code and Guid tests are plain calculations.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

namespace {

class NamedProvider : public platform::DeviceProvider {
 public:
  explicit NamedProvider(std::u16string name) : name_(std::move(name)) {}
  std::vector<std::u16string> Interfaces(const platform::Guid&) override { return {name_}; }
  std::unique_ptr<platform::Device> Open(const std::u16string&) override { return nullptr; }

 private:
  std::u16string name_;
};

TEST(DeviceProviderTest, NoneInstalledUntilSetAndRemovable) {
  platform::SetDeviceProvider(nullptr);
  EXPECT_EQ(platform::GetDeviceProvider(), nullptr);

  auto first = std::make_shared<NamedProvider>(u"first");
  platform::SetDeviceProvider(first);
  EXPECT_EQ(platform::GetDeviceProvider(), first);

  auto second = std::make_shared<NamedProvider>(u"second");
  platform::SetDeviceProvider(second);
  EXPECT_EQ(platform::GetDeviceProvider(), second);
  // One owner is left, the local pointer, so the setter has dropped its own reference.
  EXPECT_EQ(first.use_count(), 1) << "a replaced provider must not be kept alive";

  platform::SetDeviceProvider(nullptr);
  EXPECT_EQ(platform::GetDeviceProvider(), nullptr);
  EXPECT_EQ(second.use_count(), 1);
}

TEST(DeviceCodesTest, ControlCodesPackLikeTheDriversCodes) {
  using platform::CtlCode;
  // Device type << 16, access << 14, function << 2, method: 0x220000 + 0xC000 + 0x2000 + 0 =
  // 0x22E000, and the next function adds 4.
  EXPECT_EQ(CtlCode(0x22, 0x800, platform::kMethodBuffered, platform::kFileReadWriteAccess),
            0x22E000u);
  EXPECT_EQ(CtlCode(0x22, 0x801, platform::kMethodBuffered, platform::kFileReadWriteAccess),
            0x22E004u);
  EXPECT_EQ(CtlCode(0x22, 0, 3, 0), 0x220003u);
}

TEST(DeviceCodesTest, GuidEqualityComparesEveryField) {
  constexpr platform::Guid base{0x84DC854A, 0x0A93, 0x4557, {0xBB, 0x17, 0x71, 0xAB, 0x4B, 0x1A, 0x0C, 0xB9}};
  EXPECT_TRUE(base == base);
  // Three numbers and eight bytes make 11 fields; each round flips one bit of one.
  for (int field = 0; field < 11; ++field) {
    SCOPED_TRACE(field);
    platform::Guid other = base;
    if (field == 0) other.data1 ^= 1;
    else if (field == 1) other.data2 ^= 1;
    else if (field == 2) other.data3 ^= 1;
    else other.data4[field - 3] ^= 1;
    EXPECT_FALSE(base == other);
  }
}

}  // namespace
