# Turns the Japanese user guide from Markdown into one HTML page that a drafter opens with a
# double click (Windows has no program for .md files; the browser shows the screenshots too).
# Run as a script:  cmake -DCMARK=<cmark-gfm> -DMARKDOWN=<guide-ja.md> -DHTML=<guide-ja.html> -P GuideHtml.cmake
execute_process(
  COMMAND ${CMARK} --extension table --to html ${MARKDOWN}
  OUTPUT_VARIABLE body
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot turn ${MARKDOWN} into HTML: ${CMARK} exited with ${result}")
endif()

# The guide wraps its Japanese sentences; a browser would show each line break between two
# Japanese characters as a blank. Any byte outside printable ASCII belongs to a Japanese character
# here (the guide has no code blocks).
string(REGEX REPLACE "([^\t\n -~])\n([^\t\n -~])" "\\1\\2" body "${body}")

# The page names its encoding itself, so a browser never guesses Shift_JIS for it.
set(head [=[<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>k805－レイヤ→線幅変換 使い方</title>
<style>
body { font-family: "Yu Gothic UI", Meiryo, "MS UI Gothic", sans-serif; line-height: 1.7;
       max-width: 48em; margin: 2em auto; padding: 0 1em; color: #222; }
h1, h2 { border-bottom: 1px solid #9c9; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #999; padding: 0.2em 0.6em; vertical-align: top; }
th { background: #c0dcc0; }
code { background: #eee; padding: 0 0.2em; }
pre { background: #eee; padding: 0.5em 1em; overflow-x: auto; }
img { max-width: 100%; border: 1px solid #ccc; }
</style>
</head>
<body>
]=])
file(WRITE ${HTML} "${head}${body}</body>\n</html>\n")
