# cmake -DCONVERT=... -DSPLASH=Splash.bmp -DICON=Quasal.ico -P CheckArtwork.cmake
# Fails unless the splash picture is what the form expects (a 420 x 244 Windows bitmap,
# 24 bits per pixel, uncompressed) with a light ground under the version label, and the
# icon holds the 16, 32 and 48 pixel images.

# A little-endian number of `bytes` bytes at `offset` of a file read as hex.
function(read_le hex offset bytes out)
  math(EXPR start "${offset} * 2")
  math(EXPR length "${bytes} * 2")
  string(SUBSTRING "${hex}" ${start} ${length} digits)
  set(value "")
  foreach(i RANGE 0 ${length} 2)
    if(i LESS length)
      string(SUBSTRING "${digits}" ${i} 2 byte)
      string(PREPEND value "${byte}")
    endif()
  endforeach()
  math(EXPR decimal "0x${value}")
  set(${out} ${decimal} PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT actual EQUAL expected)
    message(FATAL_ERROR "${what} is ${actual}, expected ${expected}")
  endif()
endfunction()

# The bitmap's headers: "BM", file size, pixel offset, BITMAPINFOHEADER with width, height
# (positive: rows bottom-up), one plane, 24 bits, BI_RGB.
file(READ "${SPLASH}" header LIMIT 54 HEX)
string(SUBSTRING "${header}" 0 4 magic)
if(NOT magic STREQUAL "424d")
  message(FATAL_ERROR "${SPLASH}: not a Windows bitmap")
endif()
file(SIZE "${SPLASH}" size)
read_le("${header}" 2 4 stored_size)
read_le("${header}" 10 4 offset)
read_le("${header}" 14 4 info_size)
read_le("${header}" 18 4 width)
read_le("${header}" 22 4 height)
read_le("${header}" 26 2 planes)
read_le("${header}" 28 2 bits)
read_le("${header}" 30 4 compression)
expect_equal("splash width" ${width} 420)
expect_equal("splash height" ${height} 244)
expect_equal("splash planes" ${planes} 1)
expect_equal("splash bits per pixel" ${bits} 24)
expect_equal("splash compression" ${compression} 0)
expect_equal("splash info header size" ${info_size} 40)
expect_equal("splash pixel offset" ${offset} 54)
# 420 pixels of 3 bytes make rows of 1260 bytes, a multiple of 4: no padding.
expect_equal("splash file size" ${size} 307494)
expect_equal("splash stored size" ${stored_size} ${size})

# Under the version label (dark brown, RGB 120 75 7, luma about 0.31) the darkest pixel
# must still be light.
execute_process(
  COMMAND ${CONVERT} ${SPLASH} -crop 113x15+272+108 +repage -colorspace Gray -format "%[fx:minima]" info:
  OUTPUT_VARIABLE darkest RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${CONVERT} could not read ${SPLASH}")
endif()
if(darkest LESS 0.75)
  message(FATAL_ERROR "the version label's ground is too dark: darkest luma ${darkest}")
endif()

# The icon's directory: type 1 (icon), three images of 16, 32 and 48 pixels.
file(READ "${ICON}" icon LIMIT 54 HEX)
read_le("${icon}" 2 2 type)
read_le("${icon}" 4 2 count)
expect_equal("icon type" ${type} 1)
expect_equal("icon image count" ${count} 3)
set(sizes "")
foreach(i RANGE 0 2)
  math(EXPR at "6 + 16 * ${i}")
  read_le("${icon}" ${at} 1 side)
  list(APPEND sizes ${side})
endforeach()
list(SORT sizes COMPARE NATURAL)
if(NOT sizes STREQUAL "16;32;48")
  message(FATAL_ERROR "icon sizes are ${sizes}, expected 16;32;48")
endif()
message(STATUS "artwork: splash 420 x 244 x 24, label ground luma >= ${darkest}, icon ${sizes}")
