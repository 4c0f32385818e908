# Writes an exchange file of n texts as a plan holds them (UTF-8; the caller converts it to code
# page 932): rooms in a grid, each with its four walls and some sixteen texts in it — the room's
# name and area, notes of its finishes, fixtures, door and window marks, dimension values (some at
# 90 degrees, a few as dimensions with their measure line), now and then a vertical text or one at
# 45 degrees — in text styles 1 to 4 of the header's rows and in free sizes, mostly in the
# default font and some notes in a second one. With others = m, m further elements lie among
# them: segments, short curve groups, circles and door swings.
#   awk -v n=20000 -v seed=3 [-v others=100000] -f make-text-drawing.awk
#
# The plan is 20 x 12 m at 1:100 whatever n is, and every text and element keeps inside its
# walls, so that the preview's fitted view of its default size (480 x 360 pixels, the legend's
# band at the bottom) shows it at about 2.1 pixels a millimetre: the texts of 2 mm and more (all but the
# smallest free size, 1.5 mm) are then four pixels high or more and drawn as glyphs. The plan is
# crowded beyond any real one, on purpose: it is the worst case of the texts' cost.
function pick(list, count) { return list[1 + int(rand() * count)] }
function at(x, y) { return sprintf("%.1f %.1f", x, y) }
# v where it lies within lo..hi, else a place in that range by chance (the middle when it is none).
function within(v, lo, hi) { return v >= lo && v <= hi ? v : lo < hi ? lo + rand() * (hi - lo) : (lo + hi) / 2 }
function layer(l) { if (l != currentLayer) { printf "ly%d\n", l; currentLayer = l } }
function font(f) { if (f != currentFont) { printf "cn\"$<%s>\n", f; currentFont = f } }
function style(s,   field, row) {
  if (s == current) return
  print s; current = s
  split(s, field, " ")
  if (field[1] == "cn0") { styleWidth = field[2]; styleHeight = field[3]; styleSpacing = field[4] }
  else { row = substr(field[1], 3) + 0; styleWidth = rowWidth[row]; styleHeight = rowHeight[row]; styleSpacing = rowSpacing[row] }
}
# How far the text may reach from its origin whichever way it runs, on paper in mm: its length
# and its size (the characters counted as bytes that start one; ASCII is half as wide).
function reach(t,   rest, all, ascii, size) {
  rest = t; gsub(/[\200-\277]/, "", rest); all = length(rest)
  rest = t; gsub(/[\200-\377]/, "", rest); ascii = length(rest)
  size = styleWidth > styleHeight ? styleWidth : styleHeight
  return (all - ascii / 2) * size + (all - 1) * styleSpacing + size
}
# A text at (x, y), or elsewhere on the plan where it would reach past its walls from there.
function text(key, s, x, y, direction, t,   r) {
  style(s); r = 100 * reach(t)
  printf "%s %s %s \"%s\n", key, at(within(x, r, planWidth - r), within(y, r, planHeight - r)), direction, t
  texts++
}
function inRoom(lo, size) { return lo + size * (0.05 + 0.9 * rand()) }
function dimension(x, y, span,   r) {   # a dimension: its measure line and its value
  style("cn3"); r = 100 * reach("0000")
  x = within(x, r, planWidth - span - r); y = within(y, r, planHeight - r)
  print "msg"
  printf "%s %s\n", at(x, y), at(x + span, y)
  printf "cs %s 1 0 \"%d\n", at(x + span / 2, y + 30), span
  print "#"; texts++
}
function other(x0, y0, w, h,   r, x, y, k, nx, ny) {
  r = rand(); x = within(inRoom(x0, w), 1000, planWidth - 1000); y = within(inRoom(y0, h), 1000, planHeight - 1000)
  if (r < 0.70) {
    printf "%s %s\n", at(x, y), at(x + rand() * 600 - 300, y + rand() * 600 - 300); made++
  } else if (r < 0.80) {
    print "pl"
    for (k = 3 + int(rand() * 6); k > 0 && made < others; k--) {
      nx = x + rand() * 200 - 100; ny = y + rand() * 200 - 100
      printf "%s %s\n", at(x, y), at(nx, ny); x = nx; y = ny; made++
    }
    print "#"
  } else if (r < 0.90) {
    printf "ci %s %.1f\n", at(x, y), 50 + rand() * 250; made++
  } else {
    k = 90 * int(rand() * 4)   # a door's swing: a quarter of a circle
    printf "ci %s %d %d %d 1 0\n", at(x, y), 600 + 300 * int(rand() * 2), k, (k + 90) % 360; made++
  }
}
BEGIN {
  srand(seed)
  nNames = split("洋室 和室 LDK キッチン 浴室 洗面脱衣室 トイレ 玄関 廊下 収納 WIC 主寝室 子供室 書斎 納戸 ホール 事務室 会議室 倉庫 機械室 更衣室 給湯室 応接室 受付", names, " ")
  nFinish = split("床：フローリング t=12|床：CF t=1.8|床：タイルカーペット|壁：PB t=12.5 ビニルクロス|壁：PB t=12.5 EP|天井：PB t=9.5 ビニルクロス|天井：岩綿吸音板 t=12|巾木：木製 H=60|廻縁：塩ビ", finishes, "|")
  nFixtures = split("冷蔵庫 洗濯機 UB1616 WC SK 下足入 PS EPS DS 吊戸棚 カウンター 手摺 床下点検口 換気扇 分電盤", fixtures, " ")
  nMarks = split("WD1 WD2 SD1 AW1 AW2 AW3 FIX1 SSD1 PD1 LSD2", marks, " ")
  nDims = split("455 910 1,365 1,820 2,275 2,730 3,185 3,640 4,550 5,460", dims, " ")
  nUpright = split("廊下 収納 押入 物入 階段 ＰＳ 吹抜", upright, " ")
  split("2 2.5 3 4 5 6 7 8 9 10", rowWidth, " "); split("2 2.5 3 4 5 6 7 8 9 10", rowHeight, " ")
  split("0 0 0.5 0.5 1 1 1 1 1 1", rowSpacing, " ")
  others = others + 0; planWidth = 20000; planHeight = 12000
  print "hq"
  print "hzs 420 297"
  print "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100"
  print "hcw 2 2.5 3 4 5 6 7 8 9 10"
  print "hch 2 2.5 3 4 5 6 7 8 9 10"
  print "hcd 0 0 0.5 0.5 1 1 1 1 1 1"
  print "hcc 1 1 2 2 3 3 4 4 5 5"
  printf "hn 0 0 %d %d\n", planWidth, planHeight
  print "lg0"; print "lgn平面図"
  print "ly0"; print "lyn壁"; print "ly1"; print "lyn室名"; print "ly2"; print "lyn寸法"; print "ly3"; print "lyn注記"
  print "ly0"; print "lc1"; print "lt1"; print "lw0"; currentLayer = 0
  currentFont = ""; font("ＭＳ ゴシック")
  current = ""; style("cn2")
  # Rooms of about sixteen texts each, as many as fill the grid.
  columns = int(sqrt(n / 16 * planWidth / planHeight)) + 1; rows = int(n / 16 / columns) + 1
  rooms = columns * rows; w = planWidth / columns; h = planHeight / rows
  texts = 0; made = 0
  for (room = 0; texts < n || made < others; room++) {
    last = room + 1 < rooms ? int(n * (room + 1) / rooms) : n
    x0 = (room % columns) * w; y0 = int(room / columns) % rows * h
    layer(0); print "lc2"
    printf "%s %s\n", at(x0, y0), at(x0 + w, y0); printf "%s %s\n", at(x0 + w, y0), at(x0 + w, y0 + h)
    printf "%s %s\n", at(x0 + w, y0 + h), at(x0, y0 + h); printf "%s %s\n", at(x0, y0 + h), at(x0, y0)
    # The others of this room, so that they spread over the plan as the texts do.
    for (quota = made + int(others / rooms) + 1; made < others && made < quota;) other(x0, y0, w, h)
    for (k = 0; texts < last; k++) {
      r = rand(); x = inRoom(x0, w); y = inRoom(y0, h)
      layer(k < 2 ? 1 : r < 0.15 || r >= 0.84 ? 3 : r >= 0.42 && r < 0.76 ? 2 : 1)
      if (k == 0) {
        if (rand() < 0.5) text("ch", "cn4", x, y, "1 0", pick(names, nNames) (rand() < 0.3 ? int(1 + rand() * 3) : ""))
        else text("ch", "cn0 3.5 3.5 0.35 1", x, y, "1 0", pick(names, nNames))
      } else if (k == 1) {
        text("ch", "cn2", x, y, "1 0", sprintf(rand() < 0.5 ? "(%.2f㎡)" : "%.1f帖", 3 + rand() * 30))
      } else if (r < 0.15) {
        if (rand() < 0.3) font("ＭＳ 明朝")
        text("ch", "cn2", x, y, "1 0", pick(finishes, nFinish))
        font("ＭＳ ゴシック")
      } else if (r < 0.30) {
        text("ch", "cn3", x, y, "1 0", pick(fixtures, nFixtures))
      } else if (r < 0.42) {
        text("ch", "cn2", x, y, "1 0", pick(marks, nMarks))
      } else if (r < 0.60) {
        text("ch", "cn3", x, y, "1 0", pick(dims, nDims))
      } else if (r < 0.72) {
        text("ch", "cn3", x, y, "0 1", pick(dims, nDims))
      } else if (r < 0.76) {
        dimension(x, y, 455 * (1 + int(rand() * 8)))
      } else if (r < 0.84) {
        text("cv", "cn3", x, y, "1 0", pick(upright, nUpright))
      } else if (r < 0.86) {
        text("ch", "cn2", x, y, "0.7071 0.7071", "見上げ " pick(fixtures, nFixtures))
      } else if (r < 0.94) {
        text("ch", "cn0 3 2.5 0.3 1", x, y, "1 0", "CH=" pick(dims, nDims))
      } else if (r < 0.97) {
        text("ch", "cn1", x, y, "1 0", "※" pick(finishes, nFinish))
      } else {
        text("ch", "cn0 1.5 1.5 0 1", x, y, "1 0", "防火区画")
      }
    }
  }
}
