# The settings of cmake/settings.cmake take the values people mean and refuse every value that could
# change the shape of what it is put into: a web address, a Debian control field, the AppStream XML.
#   cmake -DSETTINGS=<cmake/settings.cmake> -P settings_test.cmake

function(expect verdict name value)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-D${name}=${value}" -P "${SETTINGS}"
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(verdict STREQUAL "takes" AND NOT result EQUAL 0)
    message(SEND_ERROR "${name} '${value}' was refused:\n${error}")
  elseif(verdict STREQUAL "refuses" AND result EQUAL 0)
    message(SEND_ERROR "${name} '${value}' was taken")
  endif()
endfunction()

expect(takes SORVANTO_PRODUCT_SITE "www.example.com")
expect(takes SORVANTO_PRODUCT_SITE "localhost")
expect(refuses SORVANTO_PRODUCT_SITE "http://www.example.com")
expect(refuses SORVANTO_PRODUCT_SITE "example.com/evil")
expect(refuses SORVANTO_PRODUCT_SITE "example.com:8080")
expect(refuses SORVANTO_PRODUCT_SITE "example..com")

expect(takes SORVANTO_MAINTAINER "Jane Doe <jane.doe+deb@example.com>")
expect(refuses SORVANTO_MAINTAINER "jane@example.com")
expect(refuses SORVANTO_MAINTAINER "Jane Doe <jane@example.com>\nDepends: something-else")
expect(refuses SORVANTO_MAINTAINER "Jane, Joe <j@example.com>")
expect(refuses SORVANTO_MAINTAINER "Jane <j@exa mple.com>")

expect(takes SORVANTO_HOMEPAGE "https://example.com")
expect(takes SORVANTO_HOMEPAGE "https://example.com/sorvanto/")
expect(refuses SORVANTO_HOMEPAGE "http://example.com/")
expect(refuses SORVANTO_HOMEPAGE "https://example.com/a b")
expect(refuses SORVANTO_HOMEPAGE "https://example.com/\"><url>")
expect(refuses SORVANTO_HOMEPAGE "https://example.com/?from=appstream&x=1")

expect(takes SORVANTO_SCREENSHOT_URL "https://example.com/sorvanto/raw/main/docs/screenshot.png")
expect(refuses SORVANTO_SCREENSHOT_URL "https://example.com/shot.png")
expect(refuses SORVANTO_SCREENSHOT_URL "https://example.com/docs/screenshot.png?size=2")

expect(takes SORVANTO_APPSTREAM_ID "com.example.Sorvanto")
expect(takes SORVANTO_APPSTREAM_ID "org.example.sorvanto")
expect(refuses SORVANTO_APPSTREAM_ID "Sorvanto")
expect(refuses SORVANTO_APPSTREAM_ID "com.example.sorvanto-app")
expect(refuses SORVANTO_APPSTREAM_ID "com.example.Sorvanto</id>")
