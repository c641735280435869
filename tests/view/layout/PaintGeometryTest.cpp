#include <gtest/gtest.h>

#include "resources/DialogTemplate.h"
#include "view/layout/PaintGeometry.h"

namespace {

constexpr LineColor kWhite = LineColor::kWhite;
constexpr LineColor kAccent = LineColor::kHostColor3;
constexpr LineColor kGrey = LineColor::kSystemColor17;

TEST(PaintGeometryTest, EdgesAndListTab) {
  EXPECT_EQ(ViewEdgeLines(330, 310),
            (std::vector<PaintLine>{{0, 0, 329, 0, kWhite}, {0, 0, 0, 309, kWhite}}));
  EXPECT_EQ(ListTabLines({0, 288, 58, 310}), (std::vector<PaintLine>{
                                                 {0, 309, 0, 291, kWhite},
                                                 {0, 291, 3, 288, kWhite},
                                                 {3, 288, 54, 288, kWhite},
                                                 {54, 288, 57, 291, kGrey},
                                                 {57, 291, 57, 309, kGrey},
                                             }));
}

TEST(PaintGeometryTest, FramesAroundGridAndRightPane) {
  const ControlRects rects{{kIdGrid, {18, 50, 213, 238}},
                           {kIdSongName, {219, 48, 314, 75}},
                           {kIdDetailsPanel, {221, 76, 314, 239}}};
  EXPECT_EQ(FrameLines(rects), (std::vector<PaintLine>{
                                   {17, 49, 213, 49, kAccent},
                                   {17, 49, 17, 238, kAccent},
                                   {213, 50, 213, 238, kGrey},
                                   {18, 238, 213, 238, kGrey},
                                   {218, 47, 314, 47, kAccent},
                                   {218, 47, 218, 239, kAccent},
                                   {314, 48, 314, 239, kGrey},
                                   {219, 239, 314, 239, kGrey},
                               }));
  EXPECT_TRUE(FrameLines({}).empty());
}

}  // namespace
