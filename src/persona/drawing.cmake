# The persona's drawing: palette, primitives, figure, backdrop and scene.
target_sources(pellax_views PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PelEnums.h
  ${CMAKE_CURRENT_LIST_DIR}/PelDraw.h
  ${CMAKE_CURRENT_LIST_DIR}/PelDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/PelFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelStage.h
  ${CMAKE_CURRENT_LIST_DIR}/PelStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelScene.h
  ${CMAKE_CURRENT_LIST_DIR}/PelScene.cpp)
